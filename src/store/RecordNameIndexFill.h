// Makes the history search's name pieces of the main file complete, in steps that each
// hold the file's lock only briefly, so that other workstations read and write between
// them (short_steps).
//
// The first step checks the file: pieces of today's layout, complete, and still
// belonging to the records they name (the highest rowid that the triggers keep is the
// records', and records spread over the rowids have their pieces): then only an earlier
// set of pieces may be left to clear. Otherwise the pieces start again, or go on from
// where an earlier fill stopped: the triggers of today's layout go in at once, with an
// empty table, so every record written from then on has its pieces. The records already
// stored are read, a short range of names at a time, from the narrow indexes of their
// names into a scratch file of this workstation, sorted there in blocks, and moved into the
// file a short run of pieces at a time, in key order, merged from the blocks. A record
// that the triggers touched since the start is left to them. The last step marks the
// pieces complete; the search reads them from then on. An earlier set of pieces is then
// cleared a short run at a time.
//
// A fill cut short (the program ended, the computer switched off) is continued by the
// next: the scratch file keeps what was read and sorted, and the main file how far: the
// reading up to the last of its checkpoints (one every half second of reading) and the
// moving up to the last piece moved. What the scratch file holds is taken only when the
// main file vouches for it: a main file put back from a copy made earlier is read again.
//
// A scratch file found damaged (cut short, overwritten) is removed and made afresh, once a
// start, and the fill goes on from its check as if there had been none. A damaged main
// file ends the fill: step() throws.
//
// Several workstations may fill at once: each step works from what the file holds when
// it runs.
#pragma once

#include "store/Database.h"

#include <QElapsedTimer>
#include <QString>

#include <atomic>
#include <optional>
#include <string>

namespace store {

// How much reading the main file vouches for at a time, and how many pieces are sorted
// together into one block of the scratch file.
struct NameFillSizes {
  int checkpointMs = 500;
  int blockPieces = 1 << 20;
};

class RecordNameIndexFill {
 public:
  // Opens its own connection to the main file. Once `stop` (when given) is set, the
  // statement running ends with SQLITE_INTERRUPT. `scratchFolder`, a folder of this
  // workstation, keeps the scratch file from one fill to the next; without it, or when
  // another fill of this workstation holds it, the scratch file lives as long as this fill.
  using Sizes = NameFillSizes;
  explicit RecordNameIndexFill(const QString& mainDbPath, const std::atomic<bool>* stop = nullptr,
                               const QString& scratchFolder = {}, Sizes sizes = {});

  // Does the next step; false when nothing is left to do. Throws SQLite::Exception when
  // the file cannot be read or written (busy, read-only, interrupted): the same step may
  // be tried again.
  bool step();

  // How long the last step held the main file's write lock (waits for it not counted), in
  // milliseconds; 0 for a step that only read it. A reader keeps no writer out for long:
  // the writer marks the lock pending, the next read waits, and it commits as soon as the
  // read running ends.
  qint64 lastWriteMs() const { return writeMs_; }

  // The scratch file's name in its folder.
  static const QString& scratchFileName();

 private:
  enum class Phase { Check, Read, Block, Merge, Finish, Clear, Done };

  // A value as SQLite stores it, to be bound again with its own storage class.
  struct Stored {
    int type = 0;
    QByteArray bytes;
  };
  // A piece's key in [档案_片段].
  struct PieceKey {
    int column = 0;
    std::string piece;
    qint64 record = 0;
  };

  void check();
  void startAgainIfStill(bool wantedBecauseStale);
  void read();
  void checkpoint();
  void block();
  void merge();
  // Inside merge's transaction: moves the pieces after `from` (all when nothing), a run
  // of mergeRows_ of them; gives the key of the last one moved, or nothing once the run
  // reached the last piece.
  std::optional<PieceKey> moveRun(const std::optional<PieceKey>& from);
  void finish();
  void clear();
  bool stillOurs();
  // The scratch file for generation_: what an earlier fill left, as far as the main file
  // vouches for it, or a fresh one. Sets the phase to go on with.
  void openScratch();
  void freshScratch();
  // Detaches the scratch file; `remove` deletes a kept one as well.
  void dropScratch(bool remove);
  // Whether an error code says that a file is damaged.
  static bool damage(int code);
  // Whether `e`, raised by a step, met a damage of the kept scratch file (not of the main
  // file), while it may still be made afresh.
  bool scratchDamaged(const SQLite::Exception& e);
  // Removes the kept scratch file, found damaged, so that a fresh one is made.
  void removeDamagedScratch();

  Database db_;
  QString scratchFolder_;
  Sizes sizes_;
  bool scratchKept_ = false;        // the scratch file lives on after this fill
  bool scratchMadeAfresh_ = false;  // a damaged one was removed: at most once a start
  Phase phase_ = Phase::Check;
  qint64 generation_ = 0;
  bool scratchReady_ = false;
  QString token_;          // names this scratch file in the main file's progress rows
  qint64 checkpoint_ = 0;  // the last one the main file holds
  int blocks_ = 0;
  bool readAll_ = false;
  QElapsedTimer sinceCheckpoint_;
  // Reading: the column number and the last name read in it.
  int column_ = 0;
  std::optional<Stored> lastName_;
  // Moving: the key of the last piece moved.
  std::optional<PieceKey> lastPiece_;
  qint64 writeMs_ = 0;
  // The ranges start small (a first step finds little in the caches) and grow to what
  // kStepMs (reading) or kRunMs (moving, clearing) allows.
  int readRows_ = 500;
  int mergeRows_ = 500;
  int clearRows_ = 500;
};

}  // namespace store
