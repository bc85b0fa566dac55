// Banc natif : ce que fait un appel du moteur (projection déterministe, courbe et Monte Carlo de
// 10 000 chemins) sur 20 ans d'épargne puis 25 ans de retraite (540 mois), mêmes sources que
// l'hôte. Imprime la médiane de TOURS passages en millisecondes.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "projection/monte_carlo.h"

int main(int argc, char** argv) {
  using namespace nakori::projection;
  const int tours = argc > 1 ? std::atoi(argv[1]) : 9;
  const std::vector<double> versements(kVersementsMax, 150000);
  const Situation s{85000000, 21500000, versements.data(), kVersementsMax, 650000, 145000, 650000, 240, 300, false};
  const Hypotheses h{0.05, 0.03, 0.12};
  std::vector<double> travail(static_cast<std::size_t>(kCheminsParDefaut) * (kPointsMax + 1)), c(8 * kPointsMax);
  const CentilesMonteCarlo centiles{c.data() + 2 * kPointsMax, c.data() + 3 * kPointsMax, c.data() + 4 * kPointsMax,
                                    c.data() + 5 * kPointsMax, c.data() + 6 * kPointsMax, c.data() + 7 * kPointsMax};
  std::vector<double> durees;
  double controle = 0;
  for (int t = 0; t <= tours; ++t) {
    const auto debut = std::chrono::steady_clock::now();
    const auto p = projeter(s, h);
    courbeDeterministe(s, h, c.data(), c.data() + kPointsMax);
    const auto r = simulerMonteCarlo(s, h, kCheminsParDefaut, 1 + t, travail.data(), centiles);
    const std::chrono::duration<double, std::milli> d = std::chrono::steady_clock::now() - debut;
    controle += r.durables + p.capitalNominal;
    if (t > 0) durees.push_back(d.count());  // premier passage : chauffe
  }
  std::sort(durees.begin(), durees.end());
  std::printf("%.2f %.0f\n", durees[durees.size() / 2], controle);
}
