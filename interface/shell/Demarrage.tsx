export function Demarrage() {
  return <main><h1>NAKORI Velorane</h1></main>;
}
