# A small package set: one derivation, a NixOS module fragment and a shell.
# Comments may hold "quotes", ''apostrophes'' and ${not-interpolated} text.
{ pkgs ? import <nixpkgs> { }
, lib ? pkgs.lib
, withDocs ? true
}:

let
  version = "1.4.2";
  src = ./src;
  patches = [ ./patches/fix-build.patch ../common/no-werror.patch ];
  homepage = "https://example.org/wordcount";
  letters = "rec inherit"; /* keywords inside a string stay string text */
  escaped = "tab\there, a quote \" and a dollar \${not.this}";
  greeting = "Hello, ${pkgs.hello.pname}! ${toString 42}";
  inherited = pkgs.lib.optionalString withDocs "docs";
  ratio = 0.75;
  big = 1e6;
  version' = version + "-dev";
  letterCount = builtins.stringLength "inherit";

  /* A block comment over
     several lines; an apostrophe's fine here. */
  wordcount = pkgs.stdenv.mkDerivation rec {
    pname = "wordcount";
    inherit version src patches;

    nativeBuildInputs = with pkgs; [ pkg-config cmake ];
    buildInputs = [ pkgs.zlib ] ++ lib.optional withDocs pkgs.pandoc;

    cmakeFlags = [
      "-DWITH_DOCS=${if withDocs then "ON" else "OFF"}"
      "-DCMAKE_BUILD_TYPE=Release"
    ];

    postPatch = ''
      substituteInPlace CMakeLists.txt \
        --replace "/usr/local" "$out"
      # In an indented string ''${HOME} is the shell's variable, not Nix's.
      echo "building in ''${PWD} for ${pname}"
      sed -i 's/a\+/b/' config.h
      printf '%s\n' "'''quoted''' stays in the string"
    '';

    installPhase = ''
      mkdir -p $out/bin
      cp wordcount $out/bin/
      ${lib.optionalString withDocs ''
        pandoc -o $out/share/"wordcount.1" ${toString {n = 1;}.n}
      ''}
      echo "it's done" '''twice'''
    '';

    meta = with lib; {
      description = "Counts words, lines and bytes";
      inherit homepage;
      license = licenses.mit;
      platforms = platforms.unix;
      maintainers = [ ];
    };
  };

  module = { config, lib, ... }: {
    options.services.wordcount.enable = lib.mkEnableOption "wordcount";
    config = lib.mkIf config.services.wordcount.enable {
      systemd.services.wordcount.serviceConfig.ExecStart = "${wordcount}/bin/wordcount";
      networking.firewall.allowedTCPPorts = [ 8080 443 ];
    };
  };

  tarball = fetchTarball {
    url = "https://github.com/example/wordcount/archive/v${version}.tar.gz";
    sha256 = "0000000000000000000000000000000000000000000000000000";
  };

  path = /etc/nixos/configuration.nix;
  home = ~/projects;
  shifted = 10 / 2;
  update = { a = 1; } // { b = 2; };
  selected = module.options or { };
  equal = ratio == 0.75;
in
assert lib.versionAtLeast version "1.0";
{
  inherit wordcount module tarball;
  shell = pkgs.mkShell {
    packages = [ wordcount pkgs.gdb ];
    shellHook = ''
      export PS1="[wordcount] $PS1"
    '';
  };
  unused = throw "not available";
}
