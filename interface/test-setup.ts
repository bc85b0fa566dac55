// Base IndexedDB en mémoire pour les tests (fake-indexeddb).
import 'fake-indexeddb/auto';
