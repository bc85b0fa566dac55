// Écran « Équipe & Wi-Fi local » de l'appareil maître.
import type { ProprietesEcran } from '../ecrans/ecrans';
import { ZoneMessage } from '../ui/ZoneMessage';
import { paysDuCode } from '../espace/format/pays';
import { CarteInvitation } from './CarteInvitation';
import { FormulaireCollaborateur } from './FormulaireCollaborateur';
import { PanneauPartage } from './PanneauPartage';
import { TableauComptes } from './TableauComptes';
import { useEquipe } from './use-equipe';
import { VerificationCode } from './VerificationCode';
import { BoutonsPaquets } from '../paquets/BoutonsPaquets';
import './equipe.css';

export function EcranEquipe({ racine }: ProprietesEcran) {
  const equipe = useEquipe({
    partage: racine.partage,
    utilisateur: racine.utilisateur,
    nomProprietaire: racine.compte.nom_complet || racine.compte.identifiant,
    indicatif: paysDuCode(racine.structure.paysCode).indicatif,
    afficherMessage: (t) => racine.afficherMessage('equipe', t),
  });
  return (
    <div class="ecran-equipe">
      <section class="carte equipe-carte" aria-labelledby="equipe-titre-partage">
        <h2 id="equipe-titre-partage">Partage Wi-Fi local</h2>
        <ZoneMessage texte={racine.messages.equipe} surFermer={() => racine.afficherMessage('equipe', '')} />
        <PanneauPartage equipe={equipe} />
      </section>
      <FormulaireCollaborateur equipe={equipe} />
      <CarteInvitation equipe={equipe} />
      <VerificationCode equipe={equipe} />
      <TableauComptes equipe={equipe} />
      <BoutonsPaquets racine={racine} />
    </div>
  );
}
