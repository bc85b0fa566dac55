/*
 * Noyau PBKDF2-HMAC-SHA-256 en WebAssembly, autonome (ni libc, ni import).
 *
 * Les états HMAC intérieur et extérieur sont précalculés une fois ; chaque
 * itération coûte alors deux compressions SHA-256 sur des mots de 32 bits,
 * sans conversion en octets.
 *
 * Usage côté JS, pour un bloc de sortie :
 *   pbkdf2_debut(mdp, lg_mdp, sel, lg_sel, numero_bloc)  -> calcule U1
 *   pbkdf2_suite(n)                                      -> n itérations de plus
 *   pbkdf2_fin(sortie)                                   -> écrit les 32 octets
 * Les entrées sont copiées à partir de __heap_base (mémoire agrandie par JS).
 *
 * Deux variantes compilées du même source : NOYAU_SIMD (simd128) et scalaire,
 * pour les navigateurs sans SIMD.
 */

typedef unsigned int u32;
typedef unsigned char u8;

static const u32 K[64] __attribute__((aligned(16))) = {
  0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
  0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
  0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
  0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
  0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
  0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
  0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
  0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

static const u32 IV[8] = {
  0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19,
};

#define ROTR(x, n) (((x) >> (n)) | ((x) << (32 - (n))))
#define S0(x) (ROTR(x, 2) ^ ROTR(x, 13) ^ ROTR(x, 22))
#define S1(x) (ROTR(x, 6) ^ ROTR(x, 11) ^ ROTR(x, 25))
#define s0(x) (ROTR(x, 7) ^ ROTR(x, 18) ^ ((x) >> 3))
#define s1(x) (ROTR(x, 17) ^ ROTR(x, 19) ^ ((x) >> 10))
/* Formes à trois opérations (wasm n'a pas de « et-non ») ; MAJ réutilise b ^ c
   du tour précédent, porté par la variable « prec ». */
#define CH(x, y, z) ((z) ^ ((x) & ((y) ^ (z))))

/* Un tour ; kw = K[i] + W[i]. */
#define TOUR(a, b, c, d, e, f, g, h, kw)                     \
  do {                                                       \
    u32 t1 = h + S1(e) + CH(e, f, g) + (kw);                 \
    u32 ab = a ^ b;                                          \
    d += t1;                                                 \
    h = t1 + S0(a) + (b ^ (ab & prec));                      \
    prec = ab;                                               \
  } while (0)

#define LONGUEUR_HMAC_32 ((64 + 32) * 8)

#ifdef NOYAU_SIMD
/*
 * Variante SIMD (wasm simd128) : le calendrier avance de 4 mots à la fois
 * dans des vecteurs, ce qui libère les registres entiers pour les tours.
 */
typedef u32 v4 __attribute__((vector_size(16)));

#define VROTR(x, n) (((x) >> (n)) | ((x) << (32 - (n))))
#define VS0(x) (VROTR(x, 7) ^ VROTR(x, 18) ^ ((x) >> 3))
#define VS1(x) (VROTR(x, 17) ^ VROTR(x, 19) ^ ((x) >> 10))

/* W[t..t+3] à partir de X0..X3 = W[t-16..t-1]. */
static inline __attribute__((always_inline)) v4 suivants4(v4 X0, v4 X1, v4 X2, v4 X3) {
  v4 w15 = __builtin_shufflevector(X0, X1, 1, 2, 3, 4); /* W[t-15..t-12] */
  v4 w7 = __builtin_shufflevector(X2, X3, 1, 2, 3, 4);  /* W[t-7..t-4] */
  v4 partiel = X0 + VS0(w15) + w7;
  /* s1 dépend de W[t-2], W[t-1] pour les deux premiers mots, puis des deux nouveaux. */
  v4 w2 = __builtin_shufflevector(X3, X3, 2, 3, 2, 3);
  v4 bas = partiel + VS1(w2);
  v4 w2b = __builtin_shufflevector(bas, bas, 0, 1, 0, 1);
  v4 haut = partiel + VS1(w2b);
  return __builtin_shufflevector(bas, haut, 0, 1, 6, 7);
}

#define QUATRE_A(i, X)                                                        \
  {                                                                           \
    v4 kw = (X) + *(const v4 *)&K[i];                                         \
    TOUR(a, b, c, d, e, f, g, h, kw[0]); TOUR(h, a, b, c, d, e, f, g, kw[1]); \
    TOUR(g, h, a, b, c, d, e, f, kw[2]); TOUR(f, g, h, a, b, c, d, e, kw[3]); \
  }
#define QUATRE_B(i, X)                                                        \
  {                                                                           \
    v4 kw = (X) + *(const v4 *)&K[i];                                         \
    TOUR(e, f, g, h, a, b, c, d, kw[0]); TOUR(d, e, f, g, h, a, b, c, kw[1]); \
    TOUR(c, d, e, f, g, h, a, b, kw[2]); TOUR(b, c, d, e, f, g, h, a, kw[3]); \
  }

static inline __attribute__((always_inline)) void compresser_vecteurs(
    const u32 *entree, u32 *sortie, v4 X0, v4 X1, v4 X2, v4 X3) {
  u32 a = entree[0], b = entree[1], c = entree[2], d = entree[3];
  u32 e = entree[4], f = entree[5], g = entree[6], h = entree[7];
  u32 prec = b ^ c;
  QUATRE_A(0, X0); QUATRE_B(4, X1); QUATRE_A(8, X2); QUATRE_B(12, X3);
  for (int i = 16; i < 64; i += 16) {
    X0 = suivants4(X0, X1, X2, X3); QUATRE_A(i, X0);
    X1 = suivants4(X1, X2, X3, X0); QUATRE_B(i + 4, X1);
    X2 = suivants4(X2, X3, X0, X1); QUATRE_A(i + 8, X2);
    X3 = suivants4(X3, X0, X1, X2); QUATRE_B(i + 12, X3);
  }
  sortie[0] = entree[0] + a; sortie[1] = entree[1] + b;
  sortie[2] = entree[2] + c; sortie[3] = entree[3] + d;
  sortie[4] = entree[4] + e; sortie[5] = entree[5] + f;
  sortie[6] = entree[6] + g; sortie[7] = entree[7] + h;
}

/* Compression d'un bloc quelconque (préparation de la clé, U1). */
static void compresser(const u32 *entree, const u32 *w, u32 *sortie) {
  v4 X0 = {w[0], w[1], w[2], w[3]}, X1 = {w[4], w[5], w[6], w[7]};
  v4 X2 = {w[8], w[9], w[10], w[11]}, X3 = {w[12], w[13], w[14], w[15]};
  compresser_vecteurs(entree, sortie, X0, X1, X2, X3);
}

/* Compression d'un message de 32 octets déjà en mots, remplissage HMAC constant. */
static inline __attribute__((always_inline)) void compresser_32(const u32 *entree, const u32 *m, u32 *sortie) {
  v4 X0 = {m[0], m[1], m[2], m[3]}, X1 = {m[4], m[5], m[6], m[7]};
  v4 X2 = {0x80000000u, 0, 0, 0}, X3 = {0, 0, 0, LONGUEUR_HMAC_32};
  compresser_vecteurs(entree, sortie, X0, X1, X2, X3);
}

#else
/*
 * Variante scalaire, entièrement déroulée : le calendrier et l'état restent
 * dans des variables locales, et les mots constants du remplissage se
 * replient à la compilation.
 */
#define HUIT_TOURS(i, w0, w1, w2, w3, w4, w5, w6, w7)        \
  TOUR(a, b, c, d, e, f, g, h, K[i + 0] + w0);               \
  TOUR(h, a, b, c, d, e, f, g, K[i + 1] + w1);               \
  TOUR(g, h, a, b, c, d, e, f, K[i + 2] + w2);               \
  TOUR(f, g, h, a, b, c, d, e, K[i + 3] + w3);               \
  TOUR(e, f, g, h, a, b, c, d, K[i + 4] + w4);               \
  TOUR(d, e, f, g, h, a, b, c, K[i + 5] + w5);               \
  TOUR(c, d, e, f, g, h, a, b, K[i + 6] + w6);               \
  TOUR(b, c, d, e, f, g, h, a, K[i + 7] + w7)

/* Mot suivant du calendrier, en place dans la fenêtre glissante de 16 mots. */
#define SUIVANT(x0, x1, x9, x14) (x0 += s1(x14) + x9 + s0(x1))

#define SEIZE_SUIVANTS()                                    \
  SUIVANT(w0, w1, w9, w14);  SUIVANT(w1, w2, w10, w15);     \
  SUIVANT(w2, w3, w11, w0);  SUIVANT(w3, w4, w12, w1);      \
  SUIVANT(w4, w5, w13, w2);  SUIVANT(w5, w6, w14, w3);      \
  SUIVANT(w6, w7, w15, w4);  SUIVANT(w7, w8, w0, w5);       \
  SUIVANT(w8, w9, w1, w6);   SUIVANT(w9, w10, w2, w7);      \
  SUIVANT(w10, w11, w3, w8); SUIVANT(w11, w12, w4, w9);     \
  SUIVANT(w12, w13, w5, w10); SUIVANT(w13, w14, w6, w11);   \
  SUIVANT(w14, w15, w7, w12); SUIVANT(w15, w0, w8, w13)

static inline __attribute__((always_inline)) void compresser_mots(
    const u32 *entree, u32 *sortie,
    u32 w0, u32 w1, u32 w2, u32 w3, u32 w4, u32 w5, u32 w6, u32 w7,
    u32 w8, u32 w9, u32 w10, u32 w11, u32 w12, u32 w13, u32 w14, u32 w15) {
  u32 a = entree[0], b = entree[1], c = entree[2], d = entree[3];
  u32 e = entree[4], f = entree[5], g = entree[6], h = entree[7];
  u32 prec = b ^ c;
  HUIT_TOURS(0, w0, w1, w2, w3, w4, w5, w6, w7);
  HUIT_TOURS(8, w8, w9, w10, w11, w12, w13, w14, w15);
  SEIZE_SUIVANTS();
  HUIT_TOURS(16, w0, w1, w2, w3, w4, w5, w6, w7);
  HUIT_TOURS(24, w8, w9, w10, w11, w12, w13, w14, w15);
  SEIZE_SUIVANTS();
  HUIT_TOURS(32, w0, w1, w2, w3, w4, w5, w6, w7);
  HUIT_TOURS(40, w8, w9, w10, w11, w12, w13, w14, w15);
  SEIZE_SUIVANTS();
  HUIT_TOURS(48, w0, w1, w2, w3, w4, w5, w6, w7);
  HUIT_TOURS(56, w8, w9, w10, w11, w12, w13, w14, w15);
  sortie[0] = entree[0] + a; sortie[1] = entree[1] + b;
  sortie[2] = entree[2] + c; sortie[3] = entree[3] + d;
  sortie[4] = entree[4] + e; sortie[5] = entree[5] + f;
  sortie[6] = entree[6] + g; sortie[7] = entree[7] + h;
}

/* Compression d'un bloc quelconque (préparation de la clé, U1). */
static void compresser(const u32 *entree, const u32 *w, u32 *sortie) {
  compresser_mots(entree, sortie, w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7],
                  w[8], w[9], w[10], w[11], w[12], w[13], w[14], w[15]);
}

/* Compression d'un message de 32 octets déjà en mots, remplissage HMAC constant. */
static inline __attribute__((always_inline)) void compresser_32(const u32 *entree, const u32 *m, u32 *sortie) {
  compresser_mots(entree, sortie, m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7],
                  0x80000000u, 0, 0, 0, 0, 0, 0, LONGUEUR_HMAC_32);
}
#endif

/* SHA-256 par flux d'octets, pour la préparation de la clé et U1. */
typedef struct {
  u32 etat[8];
  u8 tampon[64];
  u32 rempli;
  u32 longueur; /* octets déjà comptés */
} Flux;

static void flux_bloc(Flux *f) {
  u32 w[16];
  for (int i = 0; i < 16; i++) {
    w[i] = ((u32)f->tampon[4 * i] << 24) | ((u32)f->tampon[4 * i + 1] << 16) |
           ((u32)f->tampon[4 * i + 2] << 8) | (u32)f->tampon[4 * i + 3];
  }
  compresser(f->etat, w, f->etat);
}

static void flux_debut(Flux *f, const u32 *etat, u32 deja) {
  for (int i = 0; i < 8; i++) f->etat[i] = etat[i];
  f->rempli = 0;
  f->longueur = deja;
}

static void flux_ajouter(Flux *f, const u8 *donnees, u32 n) {
  for (u32 i = 0; i < n; i++) {
    f->tampon[f->rempli++] = donnees[i];
    if (f->rempli == 64) {
      flux_bloc(f);
      f->rempli = 0;
    }
  }
  f->longueur += n;
}

/* Remplissage final ; l'empreinte reste en mots dans f->etat. */
static void flux_fin(Flux *f) {
  /* Longueur en bits sur 64 bits : les entrées tiennent sous 2^32 octets. */
  u32 bits_haut = f->longueur >> 29;
  u32 bits_bas = f->longueur << 3;
  f->tampon[f->rempli++] = 0x80;
  if (f->rempli > 56) {
    while (f->rempli < 64) f->tampon[f->rempli++] = 0;
    flux_bloc(f);
    f->rempli = 0;
  }
  while (f->rempli < 56) f->tampon[f->rempli++] = 0;
  for (int i = 0; i < 4; i++) {
    f->tampon[56 + i] = (u8)(bits_haut >> (24 - 8 * i));
    f->tampon[60 + i] = (u8)(bits_bas >> (24 - 8 * i));
  }
  flux_bloc(f);
}

static u32 etat_interieur[8], etat_exterieur[8], u_courant[8], t_cumul[8];

/* HMAC d'un message de 32 octets (mots) : deux compressions. */
static inline __attribute__((always_inline)) void hmac_32(const u32 *message, u32 *sortie) {
  u32 interieur[8];
  compresser_32(etat_interieur, message, interieur);
  compresser_32(etat_exterieur, interieur, sortie);
}

__attribute__((export_name("pbkdf2_debut")))
void pbkdf2_debut(const u8 *mdp, u32 lg_mdp, const u8 *sel, u32 lg_sel, u32 numero_bloc) {
  u8 cle[64];
  u32 lg_cle = lg_mdp;
  Flux f;
  if (lg_mdp > 64) {
    /* Clé plus longue qu'un bloc : remplacée par son empreinte. */
    flux_debut(&f, IV, 0);
    flux_ajouter(&f, mdp, lg_mdp);
    flux_fin(&f);
    for (int i = 0; i < 8; i++) {
      cle[4 * i] = (u8)(f.etat[i] >> 24);
      cle[4 * i + 1] = (u8)(f.etat[i] >> 16);
      cle[4 * i + 2] = (u8)(f.etat[i] >> 8);
      cle[4 * i + 3] = (u8)f.etat[i];
    }
    lg_cle = 32;
  } else {
    for (u32 i = 0; i < lg_mdp; i++) cle[i] = mdp[i];
  }
  for (u32 i = lg_cle; i < 64; i++) cle[i] = 0;

  u8 bloc[64];
  for (int i = 0; i < 64; i++) bloc[i] = cle[i] ^ 0x36;
  flux_debut(&f, IV, 0);
  flux_ajouter(&f, bloc, 64);
  for (int i = 0; i < 8; i++) etat_interieur[i] = f.etat[i];
  for (int i = 0; i < 64; i++) bloc[i] = cle[i] ^ 0x5c;
  flux_debut(&f, IV, 0);
  flux_ajouter(&f, bloc, 64);
  for (int i = 0; i < 8; i++) etat_exterieur[i] = f.etat[i];

  /* U1 = HMAC(mdp, sel || INT_BE(numero_bloc)) */
  u8 numero[4] = {(u8)(numero_bloc >> 24), (u8)(numero_bloc >> 16), (u8)(numero_bloc >> 8), (u8)numero_bloc};
  flux_debut(&f, etat_interieur, 64);
  flux_ajouter(&f, sel, lg_sel);
  flux_ajouter(&f, numero, 4);
  flux_fin(&f);
  compresser_32(etat_exterieur, f.etat, u_courant);
  for (int i = 0; i < 8; i++) t_cumul[i] = u_courant[i];
}

__attribute__((export_name("pbkdf2_suite")))
void pbkdf2_suite(u32 n) {
  u32 u[8], t[8];
  for (int i = 0; i < 8; i++) { u[i] = u_courant[i]; t[i] = t_cumul[i]; }
  for (u32 k = 0; k < n; k++) {
    hmac_32(u, u);
    for (int i = 0; i < 8; i++) t[i] ^= u[i];
  }
  for (int i = 0; i < 8; i++) { u_courant[i] = u[i]; t_cumul[i] = t[i]; }
}

__attribute__((export_name("pbkdf2_fin")))
void pbkdf2_fin(u8 *sortie) {
  for (int i = 0; i < 8; i++) {
    sortie[4 * i] = (u8)(t_cumul[i] >> 24);
    sortie[4 * i + 1] = (u8)(t_cumul[i] >> 16);
    sortie[4 * i + 2] = (u8)(t_cumul[i] >> 8);
    sortie[4 * i + 3] = (u8)t_cumul[i];
  }
}
