// Instant courant au format ISO 8601 UTC avec millisecondes.
export function maintenantIso(): string {
  return new Date().toISOString();
}
