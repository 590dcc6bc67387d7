/*
 * Builds what the person is told of failed deletions: a short reason for each kind of failure, and
 * one message listing at most kNamed files.
 */
#include "app/deletion.h"

#include <algorithm>

std::string DeleteFailureText(TDeleteFailure why) {
  switch (why) {
    case TDeleteFailure::Missing:
      return "見つかりません";
    case TDeleteFailure::InUse:
      return "他のプログラムが使用中です";
    case TDeleteFailure::Denied:
      return "アクセスが拒否されました";
    case TDeleteFailure::Other:
      break;
  }
  return "削除できませんでした";
}

std::string NotDeletedText(const std::vector<TNotDeleted>& left) {
  constexpr std::size_t kNamed = 10;
  std::string text = "次のファイルを削除できませんでした:";
  const std::size_t named = std::min(left.size(), kNamed);
  for (std::size_t i = 0; i < named; ++i)
    text += "\n" + left[i].name + "（" + DeleteFailureText(left[i].why) + "）";
  // Names past the tenth are only counted. For example, 13 failures list 10 and add "3 more".
  if (left.size() > named) text += "\nほか " + std::to_string(left.size() - named) + " 個";
  return text;
}
