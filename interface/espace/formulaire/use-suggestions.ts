// Suggestions des champs référence du formulaire : lues à son ouverture et après chaque relecture
// de la liste (une création rapide y ajoute sa fiche).
import { useEffect, useState } from 'preact/hooks';
import type { DefinitionModule, Fiche } from '../../modules/types';
import { chargerSuggestions, tablesReferencees, type Suggestions, type TablesRecues } from '../chargement';

export function useSuggestions(
  module: DefinitionModule,
  modeFormation: boolean,
  tablesPrincipal: TablesRecues | null,
  fichesListe: readonly Fiche[],
): Suggestions {
  const [suggestions, setSuggestions] = useState<Suggestions>({});
  useEffect(() => {
    if (tablesReferencees(module).length === 0) return undefined;
    let actif = true;
    const recues = tablesPrincipal !== null && !modeFormation ? tablesPrincipal : null;
    void chargerSuggestions(module, modeFormation, recues).then((s) => actif && setSuggestions(s));
    return () => {
      actif = false;
    };
  }, [module, modeFormation, tablesPrincipal, fichesListe]);
  return suggestions;
}
