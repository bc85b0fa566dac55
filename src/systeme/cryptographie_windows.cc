#include <windows.h>
#include <bcrypt.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "systeme/cryptographie.h"

namespace nakori {
namespace {

bool reussi(NTSTATUS s) { return s >= 0; }

void exiger(NTSTATUS s, const char* quoi) {
  if (!reussi(s)) throw std::runtime_error(std::string(quoi) + " impossible (CNG " + std::to_string(s) + ")");
}

// Fournisseur SHA-256 ouvert une fois pour le processus ; ses objets de hachage sont propres à chaque appel.
BCRYPT_ALG_HANDLE fournisseurSha256() {
  static const BCRYPT_ALG_HANDLE h = [] {
    BCRYPT_ALG_HANDLE a = nullptr;
    exiger(BCryptOpenAlgorithmProvider(&a, BCRYPT_SHA256_ALGORITHM, nullptr, 0), "SHA-256");
    return a;
  }();
  return h;
}

}  // namespace

void remplirAleatoire(std::span<unsigned char> octets) {
  // Par morceaux : la longueur passée au système est un ULONG.
  while (!octets.empty()) {
    const auto n = static_cast<ULONG>(std::min<std::size_t>(octets.size(), 1u << 30));
    exiger(BCryptGenRandom(nullptr, octets.data(), n, BCRYPT_USE_SYSTEM_PREFERRED_RNG), "source aléatoire");
    octets = octets.subspan(n);
  }
}

std::array<unsigned char, 32> sha256(std::string_view octets) {
  BCRYPT_HASH_HANDLE hachage = nullptr;
  exiger(BCryptCreateHash(fournisseurSha256(), &hachage, nullptr, 0, nullptr, 0, 0), "SHA-256");
  std::array<unsigned char, 32> h;
  NTSTATUS s = 0;
  for (auto reste = octets; reussi(s) && !reste.empty();) {
    const auto n = static_cast<ULONG>(std::min<std::size_t>(reste.size(), 1u << 30));
    s = BCryptHashData(hachage, reinterpret_cast<PUCHAR>(const_cast<char*>(reste.data())), n, 0);
    reste.remove_prefix(n);
  }
  if (reussi(s)) s = BCryptFinishHash(hachage, h.data(), static_cast<ULONG>(h.size()), 0);
  BCryptDestroyHash(hachage);
  exiger(s, "SHA-256");
  return h;
}

bool egauxTempsConstant(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // Accumulateur volatil : le compilateur ne peut ni sortir tôt ni court-circuiter la boucle.
  volatile unsigned char difference = 0;
  for (std::size_t i = 0; i < a.size(); ++i)
    difference = difference | static_cast<unsigned char>(a[i] ^ b[i]);
  return difference == 0;
}

}  // namespace nakori
