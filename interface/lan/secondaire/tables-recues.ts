// Tables de l'appareil maître vues par un appareil secondaire : copie de chaque table de module,
// puis la file des changements en attente posée dessus, du plus ancien au plus récent.
import { MODULES } from '../../modules/registre';
import type { Fiche } from '../../modules/types';
import type { Mutation } from './file-hors-ligne';

export type Tables = Record<string, Fiche[]>;

export function poserFile(recues: Readonly<Record<string, unknown>> | undefined, file: readonly Mutation[]): Tables {
  const tables: Tables = {};
  for (const m of MODULES) {
    const t = recues?.[m.table];
    tables[m.table] = Array.isArray(t) ? (t as Fiche[]).slice() : [];
  }
  for (const op of file) {
    const t = tables[op.table];
    if (!t) continue;
    if (op.type === 'upsert' && op.record && typeof op.record.id === 'string') {
      const i = t.findIndex((f) => f.id === op.record!.id);
      if (i >= 0) t[i] = op.record as Fiche;
      else t.unshift(op.record as Fiche);
    } else if (op.type === 'delete' && typeof op.id === 'string') {
      tables[op.table] = t.filter((f) => f.id !== op.id);
    }
  }
  return tables;
}
