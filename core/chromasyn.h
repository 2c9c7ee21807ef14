#pragma once

// The chromasyn library for programs of their own: #include <chromasyn/chromasyn.h>.
//
// createGenerator (engine/CodeGenerator.h) makes a generator for an OutputFormat; it loads a
// theme, then a language definition, and converts files or strings into documents. DataFolders
// finds themes and definitions by name in data folders, ExtensionMap picks a language by file
// suffix as filetypes.conf lists it; setDiagnosticHandler receives what loading a definition
// finds wrong (Diagnostic.h) in place of standard error. Everything a program needs is reachable
// from here; the headers this one includes, directly or not, are the ones that are installed.
#include "config/DataFolders.h"
#include "config/Diagnostic.h"
#include "config/ExtensionMap.h"
#include "config/ProjectInfo.h"
#include "config/SharedTypes.h"
#include "engine/CodeGenerator.h"
#include "language/LanguageRules.h"
#include "theme/Theme.h"
