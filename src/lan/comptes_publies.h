#pragma once
// Comptes de l'appareil maître tels que le serveur les tient : ceux du dernier instantané, champ par
// champ, sauf les empreintes d'un premier accès fait ici que le principal n'a pas encore rangées.
// Appelé sous le verrou de l'état.
#include <string>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

namespace nakori::lan {

struct EtatServeurWifi;

// Ce qu'un premier accès a changé, et le sel d'avant, qui reconnaît un instantané en retard.
struct PremierAcces {
  std::string ancienSel, sel, pin, mdp;
};

// Premier accès sur la copie du serveur : nouveaux sel et empreintes, `premier_acces` faux ; gardé
// jusqu'à ce qu'un instantané le porte (faux pour un compte sans id, qu'aucun instantané ne retrouve).
bool noterPremierAcces(EtatServeurWifi& etat, boost::json::object& compte, PremierAcces acces);

// Défait un premier accès (écriture en échec) s'il est encore celui que le serveur retient : le compte
// reprend `avant` (sel, empreintes et `premier_acces` d'avant lui).
void defairePremierAcces(EtatServeurWifi& etat, const std::string& compteId, const std::string& sel,
                         const boost::json::object& avant);

// Comptes d'un instantané. Pour un compte au premier accès pas encore rangé : un instantané qui porte
// encore l'ancien sel et `premier_acces` vrai est en retard (le serveur garde sel, empreintes et
// `premier_acces`) ; le nouveau sel dit que le principal l'a rangé ; un troisième sel est une remise à
// zéro par le propriétaire, qui l'emporte. Tous les autres champs viennent de l'instantané ; un compte
// absent disparaît. Les sessions d'un compte disparu ou inactif sont ensuite révoquées.
void appliquerComptes(EtatServeurWifi& etat, boost::json::array comptes);

// `comptes_maj` du tirage : tous les comptes tant qu'un premier accès n'est pas revenu par un
// instantané, sinon null ; null aussi pendant qu'une connexion attend l'écriture qui la garde.
boost::json::value comptesARanger(const EtatServeurWifi& etat);

// Fichier d'état : premiers accès retenus (empreintes seulement), et leur reprise au premier
// chargement sur les comptes déjà publiés (une entrée illisible est ignorée).
boost::json::array premiersAccesPourFichier(const EtatServeurWifi& etat);
void reprendrePremiersAcces(EtatServeurWifi& etat, const boost::json::value* liste);

}  // namespace nakori::lan
