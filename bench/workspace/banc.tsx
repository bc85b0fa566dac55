// Page du banc : remplit la base locale d'un module avec N fiches, puis ouvre l'espace de
// travail à la demande (bouton « Ouvrir le module »), comme la racine le ferait.
import { render } from 'preact';
import { useState } from 'preact/hooks';
import { EspaceModule } from '@interface/espace/EspaceModule';
import { calculerChamps, moduleParId } from '@interface/modules';
import type { Fiche } from '@interface/modules/types';
import { base } from '@interface/stockage/base';

const params = new URLSearchParams(location.search);
const module = moduleParId(params.get('module') ?? 'module1');
const nombre = Number(params.get('n') ?? '5000');

function valeurChamp(cle: string, type: string, options: readonly string[] | undefined, i: number): unknown {
  if (type === 'montant') return ((i * 7919) % 900) * 100000 + 50000;
  if (type === 'entier') return (i * 31) % 120;
  if (type === 'date') return `${String((i % 28) + 1).padStart(2, '0')}/${String((i % 12) + 1).padStart(2, '0')}/${2020 + (i % 30)}`;
  if (options && options.length > 0) return options[i % options.length];
  if (type === 'textarea') return `Note ${i} : épargne programmée, révision annuelle n°${i % 97}.`;
  return `${cle.toUpperCase().slice(0, 3)}-${String(i).padStart(5, '0')} Élément ${i}`;
}

async function remplir(): Promise<void> {
  const table = base.tableFiches(module.table);
  if ((await table.count()) === nombre) return;
  await table.clear();
  const maintenant = Date.now();
  const fiches: Fiche[] = [];
  for (let i = 0; i < nombre; i++) {
    const valeurs: Record<string, unknown> = {};
    for (const c of module.champs) valeurs[c.cle] = valeurChamp(c.cle, c.type, c.options, i);
    const horodatage = new Date(maintenant - i * 60000).toISOString();
    fiches.push({
      ...calculerChamps(module, valeurs),
      id: `banc-${i}`,
      op_uuid: `op-banc-${i}`,
      version_enregistrement: 1,
      cree_le: horodatage,
      modifie_le: horodatage,
      est_exemple: false,
      est_formation: false,
    });
  }
  await table.bulkPut(fiches);
}

function Banc() {
  const [ouvert, setOuvert] = useState(false);
  return ouvert ? (
    <EspaceModule
      module={module}
      utilisateur="banc"
      droits={{ ecrire: true, supprimer: true }}
      devise="FCFA"
      nomOrganisme="Banc"
      modeFormation={false}
      estTelephone={params.get('telephone') === '1'}
      tablesPrincipal={null}
      envoyerMutation={null}
      donneesModifiees={() => {}}
      definirNonEnregistre={() => {}}
      signalerVue={() => {}}
    />
  ) : (
    <button
      id="ouvrir"
      type="button"
      onClick={() => {
        performance.mark('ouverture-debut');
        setOuvert(true);
      }}
    >
      Ouvrir le module
    </button>
  );
}

(window as unknown as { __base: unknown }).__base = base;
void remplir().then(() => {
  document.body.dataset.pret = '1';
  render(<Banc />, document.getElementById('app')!);
});
