#!/usr/bin/env bash
# Pages de l'installateur et du désinstallateur photographiées sous wine64 et Xvfb, pour les regarder
# (image d'accueil, libellés coupés) : accueil, dossier, fin, confirmation et choix de la désinstallation.
# Préfixe wine neuf, ôté à la fin. Hors de « make test » (rien n'y est comparé).
# Usage : tests/windows/captures_installateur.sh <dossier de construction Windows> <dossier des images>
set -euo pipefail
construction=$(cd "$1" && pwd)
mkdir -p "$2"
images=$(cd "$2" && pwd)
wine64=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || command -v wineserver64 || echo /usr/lib/wine/wineserver64)
installateur=$(ls "$construction"/NAKORI-Velorane-*-installation.exe | head -1)
tmp=$(mktemp -d)
export HOME="$tmp/home" WINEPREFIX="$tmp/prefixe" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$HOME" "$tmp/fb"
ecran=:$((90 + RANDOM % 9))
Xvfb "$ecran" -screen 0 1024x768x24 -fbdir "$tmp/fb" >/dev/null 2>&1 &
xvfb=$!
fin() { "$wineserver" -k 2>/dev/null || true; kill "$xvfb" 2>/dev/null || true; rm -rf "$tmp"; }
trap fin EXIT
export DISPLAY=$ecran
timeout 300 "$wine64" wineboot -i >/dev/null 2>&1
"$wineserver" -w

# Image de l'écran (fichier XWD de Xvfb, 32 bits) en PNG ; touche envoyée par XTEST.
photo() {
  sleep "${2:-3}"
  python3 - "$tmp/fb/Xvfb_screen0" "$images/$1.png" <<'PY'
import struct, sys, zlib
d = open(sys.argv[1], 'rb').read()
h = struct.unpack('>25I', d[:100]); w, ht, bpl = h[4], h[5], h[12]; off = h[0] + h[19] * 12
rows = [b'\0' + bytes(b for i in range(0, w * 4, 4) for b in (r[i + 2], r[i + 1], r[i])) for r in (d[off + y * bpl: off + y * bpl + w * 4] for y in range(ht))]
ch = lambda t, x: struct.pack('>I', len(x)) + t + x + struct.pack('>I', zlib.crc32(t + x))
open(sys.argv[2], 'wb').write(b'\x89PNG\r\n\x1a\n' + ch(b'IHDR', struct.pack('>IIBBBBB', w, ht, 8, 2, 0, 0, 0)) + ch(b'IDAT', zlib.compress(b''.join(rows))) + ch(b'IEND', b''))
PY
  echo "$images/$1.png"
}
touche() {
  python3 - "$1" <<'PY'
import ctypes, sys, time
x = ctypes.CDLL('libX11.so.6'); t = ctypes.CDLL('libXtst.so.6')
x.XOpenDisplay.restype = ctypes.c_void_p; d = ctypes.c_void_p(x.XOpenDisplay(None))
x.XStringToKeysym.restype = ctypes.c_ulong; x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
kc = x.XKeysymToKeycode(d, x.XStringToKeysym(sys.argv[1].encode()))
t.XTestFakeKeyEvent(d, kc, 1, 0); t.XTestFakeKeyEvent(d, kc, 0, 0); x.XFlush(d); time.sleep(0.4)
PY
}

"$wine64" "$installateur" &
photo 1-accueil 6
touche Return
photo 2-dossier
touche Return
photo 3-fin 12
"$wineserver" -k 2>/dev/null || true  # sans ouvrir le programme (case cochée par défaut)
sleep 2
"$wine64" "C:\\users\\$(id -un)\\AppData\\Local\\Programs\\NAKORI Velorane\\desinstaller.exe" &
photo 4-desinstallation 6
touche Return
photo 5-desinstallation-choix
"$wineserver" -k 2>/dev/null || true
