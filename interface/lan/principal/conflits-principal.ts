// Conflits du Wi-Fi sur l'appareil maître : règlement branché sur le dialogue commun, conflits
// gardés remis dans la liste au démarrage (« Reporter » ne les cache que jusque-là).
import { ajouterConflits, conflitsEnAttente, definirResolveurConflits } from '../../conflits/conflits';
import { signalerTablesModifiees } from '../../stockage/changements';
import { lireConflitsPersistes, opDuConflit } from './conflits-persistes';
import { reglerConflitPrincipal } from './resolution-wifi';

/** Branche le règlement des conflits « wifi » de cet appareil ; renvoie la fonction qui le débranche. */
export function brancherReglementPrincipal(): () => void {
  return definirResolveurConflits('wifi', async (conflit, choix, utilisateur) => {
    const issue = await reglerConflitPrincipal(conflit, choix, utilisateur);
    if (issue.tables.length > 0) signalerTablesModifiees(issue.tables);
    if (issue.relance) ajouterConflits('wifi', [issue.relance]);
    return issue.message;
  });
}

/** Remet dans la liste les conflits gardés qui n'y sont pas. */
export async function rechargerConflitsPrincipal(): Promise<void> {
  const presents = new Set(conflitsEnAttente().map(opDuConflit));
  ajouterConflits(
    'wifi',
    (await lireConflitsPersistes()).filter((c) => !presents.has(c.op_uuid)),
  );
}
