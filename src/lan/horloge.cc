/*
 * Supplies the wall-clock time as milliseconds since the Unix epoch, and formats such a count as a
 * UTC ISO 8601 timestamp with milliseconds.
 */
#include "lan/horloge.h"

#include <chrono>
#include <cstdio>

namespace nakori::lan {

Horloge horlogeSysteme() {
  return [] {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  };
}

std::string isoMillisecondes(std::int64_t ms) {
  using namespace std::chrono;
  const sys_time<milliseconds> t{milliseconds(ms)};
  // floor, not truncation, puts a negative count (before 1970) on the earlier day, so the time of
  // day below stays within one day and non-negative.
  const auto jour = floor<days>(t);
  const year_month_day date{jour};
  const hh_mm_ss heure{t - jour};
  char texte[32];
  std::snprintf(texte, sizeof texte, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(heure.hours().count()), static_cast<int>(heure.minutes().count()),
                static_cast<int>(heure.seconds().count()), static_cast<int>(heure.subseconds().count()));
  return texte;
}

}  // namespace nakori::lan
