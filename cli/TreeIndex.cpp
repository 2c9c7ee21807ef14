/*
 * Builds the index pages of a converted source tree, one HTML page for each folder that holds
 * documents there or below. The constructor lays out the whole folder tree from the source paths
 * and settles every index page's file name, so links can be made before any page exists. The
 * outcomes of the conversions are then added one document at a time and summed up through the
 * folders above it. Writing comes last, because a page shows those sums and leaves out folders
 * that have none. The link trail for a document's own page needs only the names, so it can be
 * asked for at any time after construction.
 */
#include "TreeIndex.h"

#include <cstdio>
#include <filesystem>
#include <set>
#include <system_error>
#include <utility>

#include "InputProbe.h"
#include "OutputFile.h"
#include "config/MarkupValues.h"
#include "config/ProjectInfo.h"

namespace chromasyn::cli {

// A node of the tree. Parents own their children through unique_ptr, so the plain Folder pointers
// in a trail stay valid while the maps grow. The maps are sorted by name, which gives the rows of
// a page the same order in every run, whatever the order of the add calls.
struct TreeIndex::Folder {
  std::string name;       // the source folder's own name; the tree's name for the top
  std::string path;       // below the output folder, with a trailing "/"; empty for the top
  std::string indexName;  // file name of its index page
  std::set<std::string> sourceNames;  // of every source in it, for choosing indexName
  std::map<std::string, std::unique_ptr<Folder>> folders;
  // Filled by add alone, unlike sourceNames: a source whose outcome was never added has no row,
  // yet its name still counts when indexName is chosen.
  std::map<std::string, JobOutcome> documents;  // by source name
  // Over the documents in this folder and below.
  std::uintmax_t documentCount = 0;
  std::uintmax_t lines = 0;
  std::uintmax_t bytes = 0;
};

namespace {

// A name as text of the page. Names are bytes: one that is not UTF-8 is shown as ISO-8859-1,
// and control characters, which XHTML does not allow, as their pictures (U+2400 and on).
std::string escapedName(const std::string& name) {
  // Decided once for the whole name, so a single bad byte makes every byte from 0x80 up a
  // character of its own.
  const bool utf8 = isValidUtf8(name);
  std::string out;
  for (char ch : name) {
    // Plain char may be signed; without the cast, bytes from 0x80 up could compare as less than
    // 0x20 and be taken for control characters.
    const auto c = static_cast<unsigned char>(ch);
    char reference[16];
    if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else if (c == '"') {
      out += "&quot;";
    } else if (c < 0x20 || c == 0x7f) {
      // A tab, 0x09, becomes &#x2409; and 0x7f, which lies outside the run that starts at U+2400,
      // becomes &#x2421;.
      std::snprintf(reference, sizeof reference, "&#x%X;", c == 0x7f ? 0x2421 : 0x2400 + c);
      out += reference;
    } else if (c >= 0x80 && !utf8) {
      // ISO-8859-1 codes equal the Unicode ones, so the byte is the character number: 0xE9 gives
      // &#xE9;. The output stays ASCII here and so fits a page declared as UTF-8.
      std::snprintf(reference, sizeof reference, "&#x%X;", c);
      out += reference;
    } else {
      out += ch;
    }
  }
  return out;
}

// Sizes below 1024 are exact; larger ones are divided by 1024 until they fit a unit and get one
// decimal: 1536 gives "1.5 KiB".
std::string sizeText(std::uintmax_t bytes) {
  if (bytes < 1024) return std::to_string(bytes) + " B";
  static const char* const kUnits[] = {"KiB", "MiB", "GiB", "TiB"};
  double value = static_cast<double>(bytes) / 1024;
  std::size_t unit = 0;
  // The second test keeps unit inside kUnits, so very large sizes stay in TiB with a number above
  // 1024.
  while (value >= 1024 && unit + 1 < std::size(kUnits)) {
    value /= 1024;
    ++unit;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.1f %s", value, kUnits[unit]);
  return text;
}

// Only a count of 1 takes the singular, so 0 gives "0 files".
std::string plural(std::uintmax_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string colourOf(const TokenStyle& style) { return "#" + style.colour().hexTriplet(); }

std::string upLevels(std::size_t count) {
  std::string up;
  for (std::size_t i = 0; i < count; ++i) up += "../";
  return up;
}

}  // namespace

// Needs all sources up front: an index name can only be chosen once every name in its folder is
// known. The font size comes from the look, then from the theme, then falls back to 10.
TreeIndex::TreeIndex(OutputFormat format, const Theme& theme, const Look& look, std::string name,
                     const std::vector<std::string>& sources)
    : format_(format),
      suffix_(outputSuffix(format)),
      background_("#" + theme.backgroundColour().hexTriplet()),
      text_(colourOf(theme.defaultStyle())),
      link_(colourOf(theme.keywordStyle("kwa"))),
      folderLink_(colourOf(theme.directiveStyle())),
      quiet_(colourOf(theme.lineNumberStyle())),
      number_(colourOf(theme.numberStyle())),
      language_(colourOf(theme.stringStyle())),
      fontFace_(look.fontFace.empty() ? "Courier New" : look.fontFace),
      fontSize_(!look.fontSize.empty()      ? look.fontSize
                : !theme.fontSize().empty() ? theme.fontSize()
                                            : "10"),
      top_(std::make_unique<Folder>()) {
  top_->name = std::move(name);
  for (const std::string& source : sources) {
    std::vector<Folder*> trail = makeFolders(source);
    // The folder's path ends in "/", so its length is where the bare file name starts: for
    // "a/b/c.cpp" the path is "a/b/" and the name is what follows 4 characters.
    trail.back()->sourceNames.insert(source.substr(trail.back()->path.size()));
  }
  // A page takes the first of "index", "index_", ... that no source's document and no folder of
  // the same folder is called.
  std::vector<Folder*> pending = {top_.get()};
  while (!pending.empty()) {
    Folder* folder = pending.back();
    pending.pop_back();
    std::string stem = "index";
    // A document is called after its source plus suffix_, so the bare stem is compared with source
    // names but the full file name with folders. A source "index" forces "index_", while "index.c"
    // does not clash.
    while (folder->sourceNames.count(stem) != 0 || folder->folders.count(stem + suffix_) != 0) {
      stem += "_";
    }
    folder->indexName = stem + suffix_;
    for (auto& entry : folder->folders) pending.push_back(entry.second.get());
  }
}

// Defined here, where Folder is a complete type, because the unique_ptr to the top folder must be
// able to delete it.
TreeIndex::~TreeIndex() = default;

// These are the formats that head and page have markup for. Those two don't refuse other formats,
// so this has to be asked before an index is used.
bool TreeIndex::linksPages(OutputFormat format) {
  return format == Html || format == XHtml || format == Html32;
}

// Returns the folders from the top down to the one holding the file, making any that are lacking.
// "a/b/c.cpp" gives the top, "a/" and "a/b/"; the part after the last slash is the file name and
// makes no folder.
std::vector<TreeIndex::Folder*> TreeIndex::makeFolders(const std::string& path) {
  std::vector<Folder*> trail = {top_.get()};
  for (std::string::size_type start = 0, slash; (slash = path.find('/', start)) != path.npos;
       start = slash + 1) {
    std::unique_ptr<Folder>& child = trail.back()->folders[path.substr(start, slash - start)];
    if (!child) {
      child = std::make_unique<Folder>();
      child->name = path.substr(start, slash - start);
      child->path = path.substr(0, slash + 1);
    }
    trail.push_back(child.get());
  }
  return trail;
}

// The read-only twin of makeFolders. An unknown folder gives an empty trail, while a known path
// gives at least the top folder.
std::vector<const TreeIndex::Folder*> TreeIndex::foldersOf(const std::string& path) const {
  std::vector<const Folder*> trail = {top_.get()};
  for (std::string::size_type start = 0, slash; (slash = path.find('/', start)) != path.npos;
       start = slash + 1) {
    auto child = trail.back()->folders.find(path.substr(start, slash - start));
    if (child == trail.back()->folders.end()) return {};
    trail.push_back(child->second.get());
  }
  return trail;
}

// Expects a path given to the constructor, once per document: a folder first made here would have
// no indexName, and a repeated path would be counted twice though it keeps a single row.
void TreeIndex::add(const std::string& path, const JobOutcome& facts) {
  std::vector<Folder*> trail = makeFolders(path);
  // Each folder on the trail gets the sums, so a page can show its totals without walking the tree
  // below it.
  for (Folder* folder : trail) {
    ++folder->documentCount;
    folder->lines += facts.lines;
    folder->bytes += facts.bytes;
  }
  trail.back()->documents[path.substr(trail.back()->path.size())] = facts;
}

// Links the first `linked` folders of the trail and ends with the leaf as plain text. Targets are
// relative to the last folder of the trail: with three folders, the first is reached by "../../"
// and the third by no step up.
std::string TreeIndex::crumbs(const std::vector<const Folder*>& trail, std::size_t linked,
                              const std::string& leaf) const {
  std::string out;
  for (std::size_t i = 0; i < linked; ++i) {
    const std::string target = upLevels(trail.size() - 1 - i) + trail[i]->indexName;
    const std::string name = escapedName(trail[i]->name);
    if (format_ == Html32) {
      out += "<a href=\"" + relativeLinkTarget(target) + "\"><font color=\"" + link_ + "\">" +
             name + "</font></a> / ";
    } else {
      // The colour is written on the link itself because the trail also goes into document pages,
      // which do not carry the style sheet made by head.
      out += "<a style=\"color:" + link_ + "; text-decoration:none\" href=\"" +
             relativeLinkTarget(target) + "\">" + name + "</a> / ";
    }
  }
  return out + escapedName(leaf);
}

std::string TreeIndex::pageHeader(const std::string& path) const {
  const std::vector<const Folder*> trail = foldersOf(path);
  if (trail.empty()) return {};
  // All folders are linked, including the document's own, whereas an index page leaves its own
  // folder unlinked.
  const std::string links = crumbs(trail, trail.size(), path.substr(trail.back()->path.size()));
  if (format_ == Html32) {
    return "<p><font face=\"" + escapedName(fontFace_) + "\" color=\"" + text_ + "\">" + links +
           "</font></p>\n";
  }
  return "<p style=\"margin:0 0 0.6em 0; color:" + text_ + "; font-family:'" +
         escapedName(fontFace_) + "', monospace; font-size:" + escapedName(fontSize_) + "pt\">" +
         links + "</p>\n";
}

// Everything up to and including the opening body tag; page closes what is left open. The title
// goes in as it is and must already be escaped.
std::string TreeIndex::head(const std::string& title) const {
  std::string out;
  if (format_ == XHtml) {
    out +=
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\" "
        "\"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">\n"
        "<html xmlns=\"http://www.w3.org/1999/xhtml\">\n<head>\n";
  } else {
    out += format_ == Html32 ? "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\">\n"
                             : "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\n";
    out +=
        "<html>\n<head>\n"
        "<meta http-equiv=\"content-type\" content=\"text/html; charset=UTF-8\">\n";
  }
  out += "<title>" + title + "</title>\n";
  if (format_ == Html32) {
    return out + "</head>\n<body bgcolor=\"" + background_ + "\" text=\"" + text_ + "\" link=\"" +
           link_ + "\" vlink=\"" + link_ + "\">\n";
  }
  const std::string line = "1px solid " + quiet_;
  const std::pair<const char*, std::string> rules[] = {
      {"body", "background-color:" + background_ + "; color:" + text_ + "; font-family:'" +
                   escapedName(fontFace_) + "', monospace; font-size:" + escapedName(fontSize_) +
                   "pt; margin:1.5em 2em"},
      {"h1", "font-size:1.5em; margin:0 0 0.8em 0"},
      {"a", "color:" + link_ + "; text-decoration:none"},
      {"a:hover", "text-decoration:underline"},
      {"a.folder", "color:" + folderLink_ + "; font-weight:bold"},
      {"p.path", "margin:0 0 0.4em 0"},
      {"table", "border-collapse:collapse"},
      {"th", "text-align:left; font-weight:normal; color:" + quiet_ + "; border-bottom:" + line +
                 "; padding:0.2em 2em 0.2em 0"},
      {"td", "padding:0.15em 2em 0.15em 0"},
      {"th.n, td.n", "text-align:right"},
      {"td.n", "color:" + number_},
      {"td.lang", "color:" + language_},
      {"p.total", "color:" + quiet_ + "; margin:-0.4em 0 1.2em 0"},
      {"p.foot", "color:" + quiet_ + "; font-size:0.85em; margin-top:1.5em; border-top:" + line +
                     "; padding-top:0.4em"},
  };
  // An XML parser may drop a comment along with the rules in it, so XHTML wraps them in CDATA. The
  // HTML comment hides them from browsers that know no style sheets.
  out += std::string("<style type=\"text/css\">\n") + (format_ == XHtml ? "<![CDATA[\n" : "<!--\n");
  for (const auto& [selector, declarations] : rules) {
    out += std::string(selector) + " { " + declarations + "; }\n";
  }
  return out + (format_ == XHtml ? "]]>\n" : "-->\n") + "</style>\n</head>\n<body>\n";
}

// Makes the page of the trail's last folder; the folders before it supply the title, such as
// "src/lib", and the links upwards.
std::string TreeIndex::page(const std::vector<const Folder*>& trail) const {
  const Folder& folder = *trail.back();
  std::string title;
  for (const Folder* f : trail) title += (title.empty() ? "" : "/") + f->name;
  title = escapedName(title);
  const std::string face = escapedName(fontFace_);
  const bool old = format_ == Html32;
  // HTML 3.2 has no style sheets: every piece of text carries its font.
  auto text = [&](const std::string& content, const std::string& colour) {
    // With a style sheet the colour argument goes unused, and the classes set by cell decide
    // instead. The content is put in as markup, so names must be escaped before they get here.
    if (!old) return content;
    return "<font face=\"" + face + "\" color=\"" + colour + "\">" + content + "</font>";
  };

  std::string out = head(title);
  // The top folder has nothing above it and gets no trail.
  if (trail.size() > 1) {
    const std::string links = crumbs(trail, trail.size() - 1, folder.name);
    out += old ? "<p>" + text(links, text_) + "</p>\n" : "<p class=\"path\">" + links + "</p>\n";
  }
  out += "<h1>" + text(escapedName(folder.name), text_) + "</h1>\n";
  const std::string total =
      plural(folder.documentCount, "file", "files") + ", " + plural(folder.lines, "line", "lines") +
      ", " + sizeText(folder.bytes) +
      (folder.documentCount > folder.documents.size() ? " in this folder and below" : "");
  out += old ? "<p>" + text(total, quiet_) + "</p>\n" : "<p class=\"total\">" + total + "</p>\n";
  out += std::string("<table summary=\"Sub-folders and source files\"") +
         (old ? " border=\"0\" cellpadding=\"1\" cellspacing=\"8\">\n" : ">\n");

  auto row = [&](const std::string& cells) { out += "<tr>" + cells + "</tr>\n"; };
  // A cell of a column: `cssClass` "n" for the right-aligned numbers.
  auto cell = [&](const std::string& tag, const std::string& content, const std::string& colour,
                  const std::string& cssClass) {
    std::string open = "<" + tag;
    if (old && cssClass == "n") open += " align=\"right\"";
    if (old && cssClass != "n" && tag == "th") open += " align=\"left\"";
    if (!old && !cssClass.empty()) open += " class=\"" + cssClass + "\"";
    return open + ">" + text(content, colour) + "</" + tag + ">";
  };
  row(cell("th", "Name", quiet_, "") + cell("th", "Language", quiet_, "") +
      cell("th", "Lines", quiet_, "n") + cell("th", "Size", quiet_, "n"));
  for (const auto& [name, child] : folder.folders) {
    // writeFolder writes no page for such a folder, so a row would link to nothing. The two tests
    // must stay alike.
    if (child->documentCount == 0) continue;
    const std::string target = relativeLinkTarget(name + "/" + child->indexName);
    const std::string label = escapedName(name) + "/";
    const std::string link =
        old ? "<a href=\"" + target + "\">" + text("<b>" + label + "</b>", folderLink_) + "</a>"
            : "<a class=\"folder\" href=\"" + target + "\">" + label + "</a>";
    row("<td>" + link + "</td>" +
        cell("td", plural(child->documentCount, "file", "files"), language_, "lang") +
        cell("td", std::to_string(child->lines), number_, "n") +
        cell("td", sizeText(child->bytes), number_, "n"));
  }
  for (const auto& [name, facts] : folder.documents) {
    const std::string target = relativeLinkTarget(name + suffix_);
    const std::string link =
        "<a href=\"" + target + "\">" + text(escapedName(name), link_) + "</a>";
    row("<td>" + link + "</td>" +
        cell("td", facts.language.empty() ? "text" : escapedName(facts.language), language_,
             "lang") +
        cell("td", std::to_string(facts.lines), number_, "n") +
        cell("td", sizeText(facts.bytes), number_, "n"));
  }
  out += "</table>\n";

  const std::string generated = std::string("Generated by chromasyn ") + kCoreVersion + ".";
  out += old ? "<hr>\n<p>" + text("<small>" + generated + "</small>", quiet_) + "</p>\n"
             : "<p class=\"foot\">" + generated + "</p>\n";
  return out + "</body>\n</html>\n";
}

// Writes this folder's page, then those below it. The trail is shared by the whole recursion, so
// each push is matched by a pop. outputDir is joined directly to the folder's path and so has to
// end in "/" unless it is empty.
void TreeIndex::writeFolder(std::vector<const Folder*>& trail, const std::string& outputDir,
                            std::vector<std::string>& failures) const {
  const Folder& folder = *trail.back();
  if (folder.documentCount == 0) return;
  const std::string path = outputDir + folder.path + folder.indexName;
  const std::string bytes = page(trail);
  std::string reason;
  std::string existing;
  std::error_code ec;
  // The error code only keeps this call from throwing; if the folder could not be made, the write
  // below fails and reports it.
  std::filesystem::create_directories(outputDir + folder.path, ec);
  // A page that already has the same bytes is left alone, so a repeated run does not touch its
  // modification time. One that cannot be read is written anew.
  if (!readWholeFile(path, existing, reason) || existing != bytes) {
    if (!writeFileAtomically(path, bytes, reason)) {
      // A failure is noted and the walk goes on, so one bad page does not hold back the others.
      failures.push_back("cannot write " + path + ": " + reason);
    }
  }
  for (const auto& entry : folder.folders) {
    trail.push_back(entry.second.get());
    writeFolder(trail, outputDir, failures);
    trail.pop_back();
  }
}

// Returns one message per page that could not be written; an empty list means none failed. With no
// documents added, no page is written at all.
std::vector<std::string> TreeIndex::write(const std::string& outputDir) const {
  std::vector<std::string> failures;
  std::vector<const Folder*> trail = {top_.get()};
  writeFolder(trail, outputDir, failures);
  return failures;
}

}  // namespace chromasyn::cli
