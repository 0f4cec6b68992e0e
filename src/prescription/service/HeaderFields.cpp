/*
 * Turns events in the prescription header's fields into plain descriptions of what the window
 * should do: which suggestion list to search or hide, what text to replace, the fee total, and
 * where Enter or Down moves. headerFieldChange and headerFieldFocus read the texts of all header
 * fields together with a busy flag. While busy, the only change they give is the sex rewrite.
 * Diagnosis searching works on the word after the last space, and diagnosisAfterPick replaces that
 * same word. insertSymptom and commaBeforeCaret keep a symptom text as phrases joined by
 * enumeration commas and ending in a full stop.
 */
#include "prescription/service/HeaderFields.h"

#include "prescription/service/PrescriptionState.h"
#include "text/Blank.h"
#include "text/Numbers.h"

#include <Qt>

#include <algorithm>

namespace prescription {
namespace {

const QString kMale = QStringLiteral("男");
const QString kFemale = QStringLiteral("女");
const QChar kFullStop = u'。';
const QChar kEnumerationComma = u'、';

// The fields that Enter walks through, in the window's tab order; the drug search box
// comes after the last.
constexpr std::array<int, 8> kEnterWalk = {header::kName,    header::kSex,  header::kAge,       header::kDepartment,
                                           header::kAddress, header::kDate, header::kDiagnosis, header::kAllergy};

}  // namespace

std::optional<SuggestionList> listOfField(int field) {
  switch (field) {
    case header::kName:
      return SuggestionList::Patients;
    case header::kAddress:
      return SuggestionList::Addresses;
    case header::kDiagnosis:
      return SuggestionList::Diagnoses;
    default:
      return std::nullopt;
  }
}

// A sex digit is rewritten and the caret is sent to the end. Every other field returns an empty
// change while busy. A blank name hides the patient list instead of searching it.
FieldChange headerFieldChange(int field, const HeaderTexts& texts, bool busy) {
  FieldChange change;
  const QString& text = texts[field];
  if (field == header::kSex) {
    // Not held back by the busy flag: a digit becomes the sex whoever wrote it.
    const QString sex = sexAfterTyping(text);
    if (sex != text) change.replaceText = sex;
    change.caretToEnd = true;
    return change;
  }
  if (busy) return change;
  switch (field) {
    case header::kName:
      // The name is searched exactly as typed, blanks included.
      if (text.isEmpty())
        change.hide = SuggestionList::Patients;
      else
        change.lookUp = LookUp{SuggestionList::Patients, text, true};
      break;
    case header::kAddress:
      // Unlike the name, the address is trimmed before it is searched.
      change.lookUp = LookUp{SuggestionList::Addresses, text::trimBlanks(text), true};
      break;
    case header::kDiagnosis:
      change.lookUp = LookUp{SuggestionList::Diagnoses, diagnosisSearchWord(text), true};
      break;
    case header::kDrugFee:
    case header::kOtherFee:
      // An edit to either fee recomputes the total from both fee fields.
      change.total = feeTotal(texts[header::kDrugFee], texts[header::kOtherFee]);
      break;
    default:
      break;
  }
  return change;
}

FieldFocus headerFieldFocus(int field, const HeaderTexts& texts, bool busy) {
  FieldFocus focus;
  // The flags are in the order name, address, diagnosis, and each list is hidden unless the
  // focused field owns it. Focusing the address, for example, hides the patient and diagnosis
  // lists and keeps the address list.
  focus.hide = {field != header::kName, field != header::kAddress, field != header::kDiagnosis};
  if (busy) return focus;
  // On focus the address is searched as it stands, blanks included, and the lists are
  // not hidden first.
  if (field == header::kAddress) focus.lookUp = LookUp{SuggestionList::Addresses, texts[field], false};
  if (field == header::kDiagnosis) focus.lookUp = LookUp{SuggestionList::Diagnoses, diagnosisSearchWord(texts[field]), false};
  return focus;
}

LookUp symptomLookUp(const QString& search, bool byChange) {
  return {SuggestionList::Symptoms, text::trimBlanks(search), byChange};
}

QString sexAfterTyping(const QString& text) {
  if (text == u"1") return kMale;
  if (text == u"2") return kFemale;
  return text;
}

QString sexAfterClick(const QString& text) { return text == kMale ? kFemale : kMale; }

QString feeTotal(const QString& drugFee, const QString& otherFee) {
  // The fee fields are read as typed: a sign is no digit.
  const QString total = text::format00(text::typedNumber(otherFee) + text::typedNumber(drugFee));
  // A total whose leading number is 0 gives an empty string, so the total box clears instead of
  // showing zero.
  return text::leadingNumber(total) == 0 ? QString("") : total;
}

QString diagnosisSearchWord(const QString& diagnosis) {
  // lastIndexOf gives -1 when there is no space, so mid(0) takes the whole text. "cold cou" gives
  // "cou".
  return text::trimBlanks(diagnosis.mid(diagnosis.lastIndexOf(u' ') + 1));
}

QString diagnosisAfterPick(const QString& diagnosis, const QString& phrase) {
  // This keeps everything up to and including the last space, so "cold cou" with "cough" becomes
  // "cold cough". With no space the phrase replaces the whole text.
  return diagnosis.left(diagnosis.lastIndexOf(u' ') + 1) + phrase;
}

FieldKey headerFieldKey(int field, int key, bool listShown) {
  FieldKey result;
  // Enter is always swallowed. A field outside kEnterWalk hands on to the next control, the last
  // field in the walk goes to the drug search box, and any other field goes to the next field in
  // the walk.
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    result.swallow = true;
    const auto* at = std::find(kEnterWalk.begin(), kEnterWalk.end(), field);
    if (at == kEnterWalk.end()) {
      result.target = KeyTarget::NextControl;
    } else if (at + 1 == kEnterWalk.end()) {
      result.target = KeyTarget::SearchBox;
    } else {
      result.target = KeyTarget::Field;
      result.field = *(at + 1);
    }
  } else if (key == Qt::Key_Down) {
    result.swallow = true;
    result.list = listOfField(field);
    if (result.list && listShown) result.target = KeyTarget::List;
  }
  return result;
}

// The full stop before the caret becomes a comma first. The phrase is then closed by a full stop
// at the end of the text, or by a comma when text follows. For example, "头痛。" with the caret at 3
// and the phrase "发热" gives "头痛、发热。" with the caret at 6.
TextEdit insertSymptom(const QString& text, int selectionStart, int selectionLength, const QString& phrase) {
  const int p = selectionStart;
  QString edited = commaBeforeCaret(text, p);
  const QChar closing = p < edited.size() ? kEnumerationComma : kFullStop;
  const QString inserted = phrase + closing;
  edited.replace(p, selectionLength, inserted);
  return {edited, int(p + inserted.size())};
}

QString commaBeforeCaret(const QString& text, int caret) {
  QString edited = text;
  // The bounds check keeps the caret inside the text, and only the character directly before it is
  // changed.
  if (caret > 0 && caret <= edited.size() && edited[caret - 1] == kFullStop) edited[caret - 1] = kEnumerationComma;
  return edited;
}

}  // namespace prescription
