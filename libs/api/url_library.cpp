// The compiled part of Boost.URL, built once for the whole program: no other file includes
// <boost/url/src.hpp>.
#include <boost/url/src.hpp>
