// Boost.JSON en en-têtes seuls pour mingw (aucune bibliothèque Boost compilée pour Windows ici) :
// ses définitions sont compilées une fois, dans ce fichier.
#include <boost/json/src.hpp>
