-- Changements tous distincts (op_uuid unique par fil et par requête), jeton du banc dans JETON.
local jeton = os.getenv("JETON") or ""
local fils = 0
function setup(fil)
  fils = fils + 1
  fil:set("numero", fils)
end
local compteur = 0
function request()
  compteur = compteur + 1
  local corps = string.format(
    '{"op_uuid":"banc-%d-%d","type":"upsert","table":"module1","record":{"id":"banc-%d","nom":"x"}}',
    numero or 0, compteur, compteur % 500)
  return wrk.format("POST", "/api/wifi/mutate",
    { ["Authorization"] = "Bearer " .. jeton, ["Connection"] = "close", ["Content-Type"] = "application/json" }, corps)
end
