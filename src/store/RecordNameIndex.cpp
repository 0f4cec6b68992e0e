#include "store/RecordNameIndex.h"

#include "store/RecordNameIndexFill.h"
#include "store/RecordNameIndexLayout.h"

#include <QStringList>

#include <algorithm>

namespace store {
namespace {

// The code points of a text, each as the QString that holds it.
std::vector<QString> characters(const QString& text) {
  std::vector<QString> out;
  for (const char32_t c : text.toUcs4()) out.push_back(QString::fromUcs4(&c, 1));
  return out;
}

// A text in every spelling its ASCII letters may have (at most four for two letters).
QStringList caseSpellings(const QString& text) {
  QStringList spellings{QString("")};
  for (const QChar c : text) {
    const bool letter = c.unicode() < 0x80 && c.isLetter();
    QStringList next;
    for (const QString& s : spellings) {
      next << s + (letter ? c.toLower() : c);
      if (letter) next << s + c.toUpper();
    }
    spellings = next;
  }
  return spellings;
}

// The text that follows every text starting with `c` in binary (UTF-8) order.
QString following(const QString& c) {
  char32_t code = c.toUcs4().front() + 1;
  if (code == 0xD800) code = 0xE000;
  return code > 0x10FFFF ? QString() : QString::fromUcs4(&code, 1);
}

}  // namespace

bool recordNameIndexReady(Database& main) {
  const std::optional<name_index::State> state = name_index::readState(main.sql());
  if (!state || state->layout != name_index::kLayout || !state->filled || !state->triggersPresent) return false;
  // Records numbered afresh (a file salvaged into a new one) show at once in their
  // highest rowid, before start-up's fuller check has run.
  return main.sql().execAndGet(R"(SELECT coalesce(max(rowid), 0) FROM "档案")").getInt64() == state->keptMaxRowid;
}

void ensureRecordNameIndex(Database& main) {
  RecordNameIndexFill fill(main.path());
  while (fill.step()) {
  }
}

namespace {

// The parts of a search's candidates: for one character, one per spelling (every
// occurrence of the character starts a piece), to be joined; for more, one per piece (a
// few are enough to narrow it), to be met; and the values too long to be cut into pieces,
// which are always read.
struct CandidateParts {
  std::vector<CandidateQuery> parts;
  bool joined = false;
  CandidateQuery uncut;
};

CandidateParts candidateParts(IndexedColumn column, const QString& search) {
  const QString select =
      QStringLiteral(R"(SELECT "档案" FROM "档案_片段" WHERE "列" = %1 AND )").arg(static_cast<int>(column));
  CandidateParts c;
  const std::vector<QString> chars = characters(search);
  if (chars.size() == 1) {
    c.joined = true;
    for (const QString& spelling : caseSpellings(chars.front())) {
      const QString end = following(spelling);
      if (end.isNull())
        c.parts.push_back({select + QStringLiteral(R"("片段" >= ?)"), {spelling}});
      else
        c.parts.push_back({select + QStringLiteral(R"("片段" >= ? AND "片段" < ?)"), {spelling, end}});
    }
  } else {
    QStringList pieces;
    for (size_t i = 0; i + 1 < chars.size(); ++i) {
      const QString piece = chars[i] + chars[i + 1];
      if (!pieces.contains(piece)) pieces << piece;
    }
    if (pieces.size() > 6) pieces = pieces.mid(0, 3) + pieces.mid(pieces.size() - 3);
    for (const QString& piece : pieces) {
      const QStringList spellings = caseSpellings(piece);
      c.parts.push_back({select + QStringLiteral(R"("片段" IN (%1))").arg(QStringList(spellings.size(), "?").join(u',')),
                         std::vector<QString>(spellings.begin(), spellings.end())});
    }
  }
  c.uncut = {select + QStringLiteral(R"("片段" = '')"), {}};
  return c;
}

}  // namespace

CandidateQuery candidateQuery(IndexedColumn column, const QString& search) {
  const CandidateParts c = candidateParts(column, search);
  CandidateQuery query;
  QStringList parts;
  for (const CandidateQuery& part : c.parts) {
    parts << part.sql;
    query.texts.insert(query.texts.end(), part.texts.begin(), part.texts.end());
  }
  query.sql = parts.join(c.joined ? QStringLiteral(" UNION ") : QStringLiteral(" INTERSECT ")) + QStringLiteral(" UNION ") +
              c.uncut.sql;
  return query;
}

bool candidatesAtMost(Database& main, IndexedColumn column, const QString& search, int most) {
  const auto count = [&](const CandidateQuery& part, int limit) {
    SQLite::Statement query(main.sql(), QStringLiteral("SELECT count(*) FROM (%1 LIMIT ?)").arg(part.sql).toStdString());
    int p = 1;
    for (const QString& text : part.texts) bindText(query, p++, text);
    query.bind(p, limit + 1);
    return query.executeStep() ? query.getColumn(0).getInt() : limit + 1;
  };
  const CandidateParts c = candidateParts(column, search);
  int bound = count(c.uncut, most);
  if (c.joined) {
    for (const CandidateQuery& part : c.parts) {
      if (bound > most) break;
      bound += count(part, most - bound);
    }
  } else {
    int rarest = most + 1;
    for (const CandidateQuery& part : c.parts) rarest = std::min(rarest, count(part, rarest - 1));
    bound += rarest;
  }
  return bound <= most;
}

}  // namespace store
