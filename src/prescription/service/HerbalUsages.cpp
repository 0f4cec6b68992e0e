/*
 * Provides the herbal-usage phrase list. The defaults are stored only when the list in the main
 * database is empty, and the stored phrases are read back afterwards.
 */
#include "prescription/service/HerbalUsages.h"

#include "store/DataFile.h"
#include "store/PhraseList.h"
#include "text/SearchKeys.h"

namespace prescription {

QStringList defaultHerbalUsages() {
  return {QStringLiteral("用法：加水100ml分3次煎服。"), QStringLiteral("用法：水煎或酒水各半煎服。")};
}

QStringList storedHerbalUsages(const QString& mainDbPath) {
  return store::guarded([&] {
    store::Database db = store::openExisting(mainDbPath);
    return store::PhraseList(db, store::PhraseList::HerbalUsages).phrases();
  });
}

QStringList seedHerbalUsages(const QString& mainDbPath) {
  return store::guarded([&] {
    store::Database db = store::openExisting(mainDbPath);
    store::PhraseList usages(db, store::PhraseList::HerbalUsages);
    const QStringList phrases = usages.phrases();
    // A list that already holds phrases is returned unchanged, so the defaults never override the
    // user's phrases.
    if (!phrases.isEmpty()) return phrases;
    QList<store::Phrase> seed;
    // Each default phrase is stored together with the key that text::NameInitialsKey derives from
    // it.
    for (const QString& phrase : defaultHerbalUsages()) seed.append({phrase, text::NameInitialsKey(phrase)});
    usages.add(seed);
    // What is stored now: a phrase already kept in another list is not added twice.
    return usages.phrases();
  });
}

}  // namespace prescription
