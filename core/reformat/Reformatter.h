#pragma once

#include <istream>
#include <memory>
#include <string>

#include "reformat/IndentationScheme.h"

namespace chromasyn {

// Re-indents C-like source through the Artistic Style formatter, configured once from an
// indentation scheme. The formatter reads its input through a Session: one per conversion, over
// that conversion's input stream.
//
// The library keeps part of its parsing state in process-wide variables, so every use of any
// formatter (creation, a whole session, destruction) runs under one process-wide lock: two
// threads that re-indent at the same time take turns, one conversion at a time. A thread holds
// at most one open session at a time.
class Reformatter {
 public:
  // Null when this core is built without the Artistic Style library.
  static std::unique_ptr<Reformatter> create(const IndentationScheme& scheme);

  ~Reformatter();
  Reformatter(const Reformatter&) = delete;
  Reformatter& operator=(const Reformatter&) = delete;

  // The formatter's line source for one conversion, and the lock. While it lives, the formatter
  // reads `input` and hands out re-indented lines; when it ends, the formatter forgets the
  // stream. Move-only; a default-constructed session is closed.
  class Session {
   public:
    Session() = default;
    Session(Session&& other) noexcept;
    Session& operator=(Session&& other) noexcept;
    ~Session();

   private:
    friend class Reformatter;
    Session(Reformatter* owner, unsigned number) : owner_(owner), number_(number) {}
    void close();

    Reformatter* owner_ = nullptr;  // null once closed
    unsigned number_ = 0;  // a later session of the same formatter is not closed by this one
  };

  // Opens a session over `input` (borrowed; it must outlive the session), ending any earlier
  // session of this formatter. Blocks while another thread's session runs. Every session must
  // end before its formatter is destroyed.
  Session start(std::istream& input);

  // Whether a session is open, so that lines come from the formatter.
  bool hasSource() const;
  // True while the formatter has further lines; false without a session. The formatter turns the
  // empty line that its line source yields behind a final line end into an empty last line; that
  // line is dropped, so "x" LF gives the single line "x" and an empty input gives no line, as
  // when the input is read without re-indentation.
  bool hasMoreLines();
  // The next re-indented line without its line end; empty once there is none.
  std::string nextLine();

 private:
  struct State;
  explicit Reformatter(std::unique_ptr<State> state);
  void finish(unsigned session);

  std::unique_ptr<State> state_;
};

}  // namespace chromasyn
