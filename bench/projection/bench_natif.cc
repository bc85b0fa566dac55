// Banc natif : Monte Carlo de 10 000 chemins sur 40 ans de pas mensuels (480 mois), même
// moteur que l'hôte. Imprime la médiane de TOURS passages en millisecondes.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "projection/monte_carlo.h"

int main(int argc, char** argv) {
  using namespace nakori::projection;
  const int tours = argc > 1 ? std::atoi(argv[1]) : 9;
  const Situation s{85000000, 21500000, 150000, 0, 0, 480};
  const Hypotheses h{0.05, 0.03, 0.12, 20};
  const int points = nombrePoints(s.mois);
  std::vector<double> travail(static_cast<std::size_t>(kCheminsParDefaut) * points), p10(points), p50(points), p90(points);
  std::vector<double> durees;
  double controle = 0;
  for (int t = 0; t <= tours; ++t) {
    const auto debut = std::chrono::steady_clock::now();
    const auto r = simulerMonteCarlo(s, h, kCheminsParDefaut, 1 + t, travail.data(), p10.data(), p50.data(), p90.data());
    const std::chrono::duration<double, std::milli> d = std::chrono::steady_clock::now() - debut;
    controle += r.probabilite + p50.back();
    if (t > 0) durees.push_back(d.count());  // premier passage : chauffe
  }
  std::sort(durees.begin(), durees.end());
  std::printf("%.2f %.0f\n", durees[durees.size() / 2], controle);
}
