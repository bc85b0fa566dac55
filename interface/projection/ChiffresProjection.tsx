// Chiffres clés de la projection d'un plan.
import type { ResultatProjection } from './noyau';
import type { Formateur } from './phrase';
import { delaiCourt } from './phrase';

interface Proprietes {
  r: ResultatProjection;
  epargne: number;
  formater: Formateur;
}

export function ChiffresProjection({ r, epargne, formater }: Proprietes) {
  const chiffres: [string, string, string?][] = [
    ['Capital projeté à la date cible', formater(r.capitalNominal), `${r.pourcentageAtteint} % de l'objectif`],
    ["En monnaie d'aujourd'hui", formater(r.capitalReel), 'après inflation'],
    ['Écart à combler', formater(r.ecart)],
    ['Épargne mensuelle actuelle', formater(epargne)],
    ['Épargne mensuelle requise', formater(r.mensualiteRequise), r.echeanceDepassee ? 'date cible passée' : `+ ${formater(r.effortSupplementaire)} par mois`],
    ['Objectif atteint au rythme actuel dans', delaiCourt(r)],
    ['Rente mensuelle soutenable', formater(r.renteNominale), `${formater(r.renteReelle)} en monnaie d'aujourd'hui`],
    ['Solde mensuel à la retraite', formater(r.soldeBudget), 'rente + revenus passifs − budget'],
    ["Probabilité d'atteindre l'objectif", `${(r.probabilite * 100).toFixed(1).replace('.', ',')} %`, '10 000 simulations'],
  ];
  return (
    <div class="cartes-indicateurs chiffres-projection">
      {chiffres.map(([libelle, valeur, note]) => (
        <div class="carte-indicateur" key={libelle}>
          <span class="indicateur-libelle">{libelle}</span>
          <strong class="indicateur-valeur" data-chiffre={libelle}>
            {valeur}
          </strong>
          {note && <span class="indicateur-note">{note}</span>}
        </div>
      ))}
    </div>
  );
}
