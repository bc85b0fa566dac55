#pragma once
// Freine la devinette du PIN : après 5 échecs de connexion consécutifs pour un identifiant depuis une
// même adresse, ce couple est refusé 30 s. Un succès remet le compte à zéro.
#include <cstdint>
#include <map>
#include <string_view>
#include <string>
#include <utility>

namespace nakori::lan {

inline constexpr int kEchecsAvantBlocage = 5;
inline constexpr std::int64_t kDureeBlocageMs = 30000;
inline constexpr std::string_view kMessageTropDeTentatives = "Trop de tentatives : réessayez dans 30 secondes.";

class LimiteurTentatives {
 public:
  bool bloque(const std::string& identifiant, const std::string& adresse, std::int64_t maintenant) const;
  void echec(const std::string& identifiant, const std::string& adresse, std::int64_t maintenant);
  void succes(const std::string& identifiant, const std::string& adresse);
  std::size_t taille() const { return suivis_.size(); }

 private:
  struct Suivi {
    int echecs = 0;
    std::int64_t bloqueJusqua = 0;
    std::int64_t dernier = 0;
  };
  void oublierAnciens(std::int64_t maintenant);
  std::map<std::pair<std::string, std::string>, Suivi> suivis_;
};

}  // namespace nakori::lan
