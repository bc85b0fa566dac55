// Point d'entrée du travailleur qui rend les PDF (construit à part, avec le générateur et ses polices).
import { servir } from './rendu-fil';

servir(self as unknown as Parameters<typeof servir>[0]);
