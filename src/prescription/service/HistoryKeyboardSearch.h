// The history list's search by typed characters, on a thread of its own over a connection
// of its own: the first of the list's rows, from a given row on and round the list, whose
// text starts with the typed text (case ignored), as a list finds it among its rows. The
// pages the list keeps are looked at as it shows them; of the others it reads none that
// cannot hold the row: the records whose name can start such a text are found first on
// the names' index, in one short read, and only the pages that hold one of them are read,
// as the list would read them. So a character that starts no name is answered at once,
// and one that starts a name far down the list after a walk of the list's rowids and a
// page or two, however long the list.
#pragma once

#include "prescription/service/HistoryRows.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <thread>
#include <vector>

namespace prescription {

class HistoryKeyboardSearch {
 public:
  // Looks among the first `count` rows of `rows`, as they are counted now, from row `from`
  // on for the first whose text starts with `text`; calls `found(row)` on its own thread
  // once it knows, -1 when no row's text does (or the file could not be read: the list
  // then stays where it is).
  HistoryKeyboardSearch(const HistoryRows& rows, int count, const QString& text, int from,
                        std::function<void(int row)> found);
  // Stops the search: the read running ends at once, and `found` is not called after.
  ~HistoryKeyboardSearch();
  HistoryKeyboardSearch(const HistoryKeyboardSearch&) = delete;
  HistoryKeyboardSearch& operator=(const HistoryKeyboardSearch&) = delete;

  struct Stop;

 private:
  // What the search looks among: the file, the list's pages as counted when it started and
  // the texts of those it kept.
  struct Counted {
    QString mainDbPath;
    std::vector<HistoryRows::Page> pages;
    std::map<int, HistoryRows::Shown> kept;
    int count = 0;
  };
  static int look(const Counted& rows, const QString& text, int from, Stop& stop);

  std::unique_ptr<Stop> stop_;
  std::thread thread_;
};

}  // namespace prescription
