/*
 * Writes and reads the JSON record of the instance holding the window, and lets a second launch
 * ask that instance for the foreground over loopback HTTP. `lireInstance` accepts only a record
 * with a valid port, a non-empty secret string and a browser number, and `demanderPremierPlan`
 * sends the secret in the header the guard checks on the foreground path.
 */
#include "plateforme/navigateur/instance_fenetre.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <fstream>
#include <iterator>

#include "plateforme/navigateur/garde_fenetre.h"

namespace nakori::navigateur {

std::string serialiserInstance(const InstanceFenetre& i) {
  return boost::json::serialize(boost::json::object{
      {"port", i.port},
      {"secret", i.secret},
      {"navigateur", static_cast<std::uint64_t>(i.numeroNavigateur)},
      {"hote", static_cast<std::uint64_t>(i.numeroHote)}});
}

std::optional<InstanceFenetre> lireInstance(std::string_view texte) {
  boost::system::error_code ec;
  const auto v = boost::json::parse(texte, ec);
  if (ec || !v.is_object()) return std::nullopt;
  const auto& o = v.get_object();
  const auto* port = o.if_contains("port");
  const auto* secret = o.if_contains("secret");
  const auto* navigateur = o.if_contains("navigateur");
  // Port, secret and browser number are required, and the secret must be a non-empty string.
  if (!port || !secret || !navigateur || !secret->is_string() || secret->get_string().empty()) return std::nullopt;
  const auto p = port->to_number<std::int64_t>(ec);
  // The port is read as a signed 64-bit number so 0, negatives and values above 65535 are rejected
  // before the 16-bit cast.
  if (ec || p <= 0 || p > 65535) return std::nullopt;
  const auto n = navigateur->to_number<std::uint64_t>(ec);
  if (ec) return std::nullopt;
  InstanceFenetre i{static_cast<std::uint16_t>(p), std::string(secret->get_string()), static_cast<unsigned long>(n)};
  // Optional: an absent or non-numeric value leaves numeroHote at 0.
  if (const auto* hote = o.if_contains("hote")) {
    const auto h = hote->to_number<std::uint64_t>(ec);
    if (!ec) i.numeroHote = static_cast<unsigned long>(h);
  }
  return i;
}

void ecrireFichierInstance(const std::filesystem::path& fichier, const InstanceFenetre& i) {
  std::ofstream sortie(fichier, std::ios::binary | std::ios::trunc);
  sortie << serialiserInstance(i);
  std::error_code ec;
  // Rights are narrowed to owner read and write only; a failure lands in ec and is not reported.
  std::filesystem::permissions(fichier, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::replace, ec);
}

std::optional<InstanceFenetre> lireFichierInstance(const std::filesystem::path& fichier) {
  std::ifstream entree(fichier, std::ios::binary);
  if (!entree) return std::nullopt;
  return lireInstance(std::string(std::istreambuf_iterator<char>(entree), {}));
}

bool demanderPremierPlan(const InstanceFenetre& i, int delaiMs) {
  namespace asio = boost::asio;
  using asio::ip::tcp;
  asio::io_context io;
  tcp::socket socket(io);
  const std::string requete = "POST " + std::string(kCheminPremierPlan) + " HTTP/1.1\r\nHost: 127.0.0.1:" +
                              std::to_string(i.port) + "\r\n" + std::string(kEnteteInstance) + ": " + i.secret +
                              "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
  // Exactly 12 bytes are read, the length of "HTTP/1.1 204", so only the start of the status line
  // is compared.
  std::string reponse(12, '\0');
  bool fini = false;
  boost::system::error_code erreur;
  socket.async_connect(tcp::endpoint(asio::ip::make_address_v4("127.0.0.1"), i.port), [&](boost::system::error_code ec) {
    if (ec) return void(erreur = ec);
    asio::async_write(socket, asio::buffer(requete), [&](boost::system::error_code ec2, std::size_t) {
      if (ec2) return void(erreur = ec2);
      asio::async_read(socket, asio::buffer(reponse), [&](boost::system::error_code ec3, std::size_t) {
        erreur = ec3;
        fini = true;
      });
    });
  });
  // run_for bounds connect, write and read together; if the deadline passes first, `fini` stays
  // false and the result is false.
  io.run_for(std::chrono::milliseconds(delaiMs));
  // A reply shorter than 12 bytes ends the read with an error, and any other status fails the
  // prefix test.
  return fini && !erreur && reponse.rfind("HTTP/1.1 204", 0) == 0;
}

}  // namespace nakori::navigateur
