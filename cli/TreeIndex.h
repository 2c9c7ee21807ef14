#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BatchConverter.h"
#include "config/SharedTypes.h"
#include "theme/Theme.h"

namespace chromasyn::cli {

// The index pages of a converted tree, one per folder that holds a document: its sub-folders
// and source files by their source names, with language, line count and size, in the theme's
// colours and font, and a path of links up the tree. Also the same path for the head of every
// converted page. Written in the dialect of the tree's documents (HTML 4.0, XHTML 1.1 or
// HTML 3.2); the other formats get no index.
class TreeIndex {
 public:
  struct Look {
    std::string fontFace;  // empty: "Courier New"
    std::string fontSize;  // points; empty: the theme's, else 10
  };

  // `name` heads the top page; `theme` is read, not kept. `sources` are the paths of every source
  // of the tree (below the output folder, "/" between folders, no suffix), so that no index page
  // takes the name of a document or folder: a folder holding a source called "index" gets its
  // page as "index_.html".
  TreeIndex(OutputFormat format, const Theme& theme, const Look& look, std::string name,
            const std::vector<std::string>& sources);
  ~TreeIndex();

  // Whether tree mode writes an index, and pages link to it, in `format`.
  static bool linksPages(OutputFormat format);

  // The document of the source at `path`, one of the sources, with the facts of its conversion.
  void add(const std::string& path, const JobOutcome& facts);

  // Writes the index page of every folder that holds a document, below `outputDir`. A page whose
  // bytes are already there is not written again. Returns one message per page that could not be
  // written, without "chromasyn: ".
  std::vector<std::string> write(const std::string& outputDir) const;

  // The markup that heads the document of the source at `path`: links to the index of every
  // folder from the top down to the document's own, then the source's name.
  std::string pageHeader(const std::string& path) const;

 private:
  struct Folder;

  // The folders from the top to the one holding `path`, created where missing.
  std::vector<Folder*> makeFolders(const std::string& path);
  // The same, found; empty when one is missing.
  std::vector<const Folder*> foldersOf(const std::string& path) const;
  // The document type, the head with the style sheet (none in HTML 3.2) and the body's start tag.
  std::string head(const std::string& title) const;
  std::string page(const std::vector<const Folder*>& trail) const;
  void writeFolder(std::vector<const Folder*>& trail, const std::string& outputDir,
                   std::vector<std::string>& failures) const;
  // For a page in the last folder of `trail`: links to the indexes of the first `linked` folders
  // of `trail`, then `leaf` as plain text.
  std::string crumbs(const std::vector<const Folder*>& trail, std::size_t linked,
                     const std::string& leaf) const;

  OutputFormat format_;
  std::string suffix_;
  std::string name_;
  // Colours as "#rrggbb".
  std::string background_, text_, link_, folderLink_, quiet_, number_, language_;
  bool boldFolders_ = false;
  std::string fontFace_;
  std::string fontSize_;
  std::unique_ptr<Folder> top_;
};

}  // namespace chromasyn::cli
