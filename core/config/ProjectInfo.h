#pragma once

// Names and addresses that the banners, the help and about boxes, the website command and the
// command-line tool show. Kept in one place so that every front end says the same.
namespace chromasyn {

extern const char kCoreVersion[];    // the project's version, "major.minor.patch"
extern const char kPluginVersion[];  // the Notepad++ plug-in's own version
extern const char kProjectUrl[];     // project web address
extern const char kManualUrl[];      // documentation web address

}  // namespace chromasyn
