#!/usr/bin/env python3
"""Demande la fermeture des fenêtres dont le titre (WM_NAME, préfixe ASCII) commence par l'argument, comme la croix d'un
gestionnaire de fenêtres (message WM_DELETE_WINDOW), sur l'affichage $DISPLAY. Sort 1 si aucune."""
import ctypes
import ctypes.util
import sys

x = ctypes.cdll.LoadLibrary(ctypes.util.find_library('X11') or 'libX11.so.6')
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
                         ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)), ctypes.POINTER(ctypes.c_uint)]
x.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x.XFlush.argtypes = [ctypes.c_void_p]
x.XFree.argtypes = [ctypes.c_void_p]


class ClientMessage(ctypes.Structure):
    _fields_ = [('type', ctypes.c_int), ('serial', ctypes.c_ulong), ('send_event', ctypes.c_int),
                ('display', ctypes.c_void_p), ('window', ctypes.c_ulong), ('message_type', ctypes.c_ulong),
                ('format', ctypes.c_int), ('l', ctypes.c_long * 5), ('pad', ctypes.c_long * 24)]


def fenetres(d, w):
    racine, parent = ctypes.c_ulong(), ctypes.c_ulong()
    enfants, n = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
    if not x.XQueryTree(d, w, ctypes.byref(racine), ctypes.byref(parent), ctypes.byref(enfants), ctypes.byref(n)):
        return
    liste = [enfants[i] for i in range(n.value)]
    if enfants:
        x.XFree(enfants)
    for e in liste:
        yield e
        yield from fenetres(d, e)


# une fenêtre détruite pendant le parcours de l'arbre n'est pas une erreur fatale
GestionnaireErreur = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
ignorer = GestionnaireErreur(lambda d, e: 0)


def main():
    prefixe = sys.argv[1].encode()
    x.XSetErrorHandler(ignorer)
    d = x.XOpenDisplay(None)
    if not d:
        sys.exit('affichage introuvable')
    protocoles = x.XInternAtom(d, b'WM_PROTOCOLS', 0)
    suppression = x.XInternAtom(d, b'WM_DELETE_WINDOW', 0)
    trouvees = 0
    for w in fenetres(d, x.XDefaultRootWindow(d)):
        nom = ctypes.c_char_p()
        if x.XFetchName(d, w, ctypes.byref(nom)) and nom.value and nom.value.startswith(prefixe):
            m = ClientMessage(type=33, send_event=1, display=d, window=w, message_type=protocoles, format=32)
            m.l[0], m.l[1] = suppression, 0
            x.XSendEvent(d, w, 0, 0, ctypes.byref(m))
            trouvees += 1
    x.XFlush(d)
    sys.exit(0 if trouvees else 1)


main()
