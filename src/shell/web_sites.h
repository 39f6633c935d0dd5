#pragma once
// The maker's web sites. They are pages of the help folder that say what
// each site offers, so the program never reaches out to the network.

#include <string>

namespace vb {
class Form;
}

inline constexpr const char* WebHomePage = "web-home.html";          // site root
inline constexpr const char* WebUpdatePage = "web-update.html";      // "update"
inline constexpr const char* WebSearchPage = "web-recipes.html";     // "advancedsearch.htm"
inline constexpr const char* WebFeedbackPage = "web-feedback.html";  // "feedback.htm"
inline constexpr const char* WebGalleryPage = "web-gallery.html";    // the recipe gallery site
inline constexpr const char* WebCostingPage = "web-costing.html";    // the menu-costing product's site

// The address of one of those pages in the program folder's help folder.
std::string fctWebAddress(const std::string& page);

// Opens one of those pages in the user's browser; where the system has no
// launcher for it, in the program's help window; failing that, says why.
void subShowWebPage(vb::Form& form, const std::string& page);
