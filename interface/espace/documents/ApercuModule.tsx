// Visionneuse A4 ouverte par l'espace de travail sur le document demandé.
import type { DocumentsEspace } from './use-documents';

export function ApercuModule(props: { documents: DocumentsEspace; idModule: string; message: string }) {
  const d = props.documents;
  const Visionneuse = d.Visionneuse;
  if (!Visionneuse || !d.documentApercu || !d.actionsApercu) return null;
  return (
    <Visionneuse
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
