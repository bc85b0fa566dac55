// Visionneuse A4 ouverte par l'espace de travail sur le document demandé.
import { VisionneuseA4 } from '../../documents';
import type { DocumentsEspace } from './use-documents';

export function ApercuModule(props: { documents: DocumentsEspace; idModule: string; message: string }) {
  const d = props.documents;
  if (!d.documentApercu || !d.actionsApercu) return null;
  return (
    <VisionneuseA4
      document={d.documentApercu}
      idModule={props.idModule}
      onFermer={d.fermerApercu}
      onOrientation={d.orienterApercu}
      {...(d.partagerApercu ? { onPartagerFiche: d.partagerApercu } : {})}
      messageModule={props.message}
      actions={d.actionsApercu}
      dependances={d.contexte}
    />
  );
}
