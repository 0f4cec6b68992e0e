/*
 * Serves the stroke pad's dictionary queries by radical, stroke digits and input kind. Each call
 * opens the dictionary file afresh through withDictionary and closes it on return, so no
 * connection or cache outlives a call and the only state is the path. Queries open it read-only;
 * only countPick opens it read-write to raise a counter. counterOf picks which counter column
 * ranks or counts, and strokeGlyphs turns stored stroke digits into the glyphs the user sees.
 */
#include "shell/service/StrokeDictionary.h"

#include "store/DataFile.h"
#include "store/InputDictionary.h"

namespace shell {
namespace {

using text::InputKind;

// Frequency, and any value outside the listed cases, falls through to the Frequency column.
store::CounterColumn counterOf(InputKind kind) {
  switch (kind) {
    case InputKind::Drug:
      return store::CounterColumn::Drug;
    case InputKind::Name:
      return store::CounterColumn::Name;
    case InputKind::Diagnosis:
      return store::CounterColumn::Diagnosis;
    case InputKind::Address:
      return store::CounterColumn::Address;
    case InputKind::Symptom:
      return store::CounterColumn::Symptom;
    case InputKind::Frequency:
      break;
  }
  return store::CounterColumn::Frequency;
}

// The pad never creates the dictionary: a missing file is a failure like any other.
template <class Work>
auto withDictionary(const QString& path, store::Database::Mode mode, Work&& work) {
  // The database lives only for this call; nothing thrown here or by the work is caught here, so
  // it reaches the caller.
  store::Database db = store::openExisting(path, mode);
  store::InputDictionary dictionary(db);
  return work(dictionary);
}

}  // namespace

QString strokeGlyphs(const QString& digits) {
  static const QString glyphs = QStringLiteral("一丨丿丶ㄑ");
  QString shown;
  shown.reserve(digits.size());
  for (QChar c : digits) {
    // Digits 1 to 5 index the five glyphs: '3' gives 2, so 丿. '0' gives -1 and '6' gives 5, so
    // both are kept as typed.
    const int stroke = c.unicode() - u'1';
    shown += (stroke >= 0 && stroke < glyphs.size()) ? glyphs[stroke] : c;
  }
  return shown;
}

StrokeDictionary::StrokeDictionary(QString path) : path_(std::move(path)) {}

QStringList StrokeDictionary::radicals(const QString& strokes) const {
  return withDictionary(path_, store::Database::Mode::ReadOnly,
                        [&](store::InputDictionary& d) { return d.radicals(strokes, kRadicalSlots); });
}

QStringList StrokeDictionary::characters(const QString& strokes, const QString& radical, InputKind kind) const {
  return withDictionary(path_, store::Database::Mode::ReadOnly, [&](store::InputDictionary& d) {
    return d.characters(strokes, radical, counterOf(kind), kCharacterSlots);
  });
}

bool StrokeDictionary::countPick(const QString& character, InputKind kind) {
  // An empty character is refused before the dictionary is opened for writing.
  if (character.isEmpty()) return false;
  return withDictionary(path_, store::Database::Mode::ReadWrite, [&](store::InputDictionary& d) {
    return d.countPick(character, counterOf(kind), kPickedCounterFloor);
  });
}

std::optional<qint64> StrokeDictionary::counter(const QString& character, InputKind kind) const {
  return withDictionary(path_, store::Database::Mode::ReadOnly, [&](store::InputDictionary& d) {
    const std::optional<int64_t> value = d.counter(character, counterOf(kind));
    // Widens the stored int64_t to qint64; a missing counter stays missing.
    return value ? std::optional<qint64>(*value) : std::nullopt;
  });
}

std::optional<CharacterLookUp> StrokeDictionary::lookUp(const QString& character) const {
  return withDictionary(path_, store::Database::Mode::ReadOnly,
                        [&](store::InputDictionary& d) -> std::optional<CharacterLookUp> {
                          const std::optional<store::DictionaryEntry> entry = d.entry(character);
                          if (!entry) return std::nullopt;
                          // The dictionary keeps strokes as digits; the look-up shows them as
                          // glyphs.
                          return CharacterLookUp{entry->radical, strokeGlyphs(entry->strokes)};
                        });
}

}  // namespace shell
