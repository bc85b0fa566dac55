// Déclarations minimales des deux fichiers du générateur chargés à la demande.

declare module 'pdfmake/build/pdfmake' {
  interface DocumentPdfMake {
    getBase64(rappel: (base64: string) => void): void;
    getBuffer(rappel: (octets: Uint8Array) => void): void;
  }
  const pdfMake: {
    createPdf(
      definition: object,
      dispositions?: object | null,
      polices?: Record<string, Record<string, string>>,
      vfs?: Record<string, string>,
    ): DocumentPdfMake;
  };
  export default pdfMake;
}

declare module 'pdfmake/build/vfs_fonts' {
  const vfs: Record<string, string>;
  export default vfs;
}
