// What a link in a message points at. The preview cache is keyed by
// `canonicalStorageKey`, which holds no host, so different spellings of a
// link to one target share an entry.
#pragma once

#include <memory>

#include <QtCore/QString>
#include <QtCore/QUrl>

namespace korvella::bl {

// Base of the link kinds. Identities cannot be copied and their fields are const, so one can be
// shared between holders without changing under them.
class LinkIdentity {
 public:
  virtual ~LinkIdentity() = default;
  LinkIdentity(const LinkIdentity&) = delete;
  LinkIdentity& operator=(const LinkIdentity&) = delete;

  // Every link is at least a web link, so this never fails.
  static std::shared_ptr<const LinkIdentity> fromUri(const QUrl& uri);
  // Drops one trailing "/" from texts longer than 8 characters.
  static QString normalizeWebUrl(const QString& text);

  // The link as it was given; apart from the generic kind, the storage keys leave it out.
  const QUrl uri;
  // Each kind starts its key with its own prefix, so equal ids of different kinds stay apart.
  // Changing a prefix makes entries stored under the old key unreachable.
  virtual QString canonicalStorageKey() const = 0;

 protected:
  explicit LinkIdentity(QUrl u) : uri(std::move(u)) {}
};

class BotLinkIdentity final : public LinkIdentity {
 public:
  // Inside the initializer's parentheses the name means the parameter, which hides the field, so
  // the argument is what gets moved.
  BotLinkIdentity(QUrl u, QString clientId) : LinkIdentity(std::move(u)), clientId(std::move(clientId)) {}
  const QString clientId;
  QString canonicalStorageKey() const override { return "link_preview_bot_" + clientId; }
};

class InviteLinkIdentity final : public LinkIdentity {
 public:
  InviteLinkIdentity(QUrl u, QString code) : LinkIdentity(std::move(u)), code(std::move(code)) {}
  const QString code;
  QString canonicalStorageKey() const override { return "link_preview_invite_" + code; }
};

class CirclePostLinkIdentity final : public LinkIdentity {
 public:
  CirclePostLinkIdentity(QUrl u, QString channelId, QString postId)
      : LinkIdentity(std::move(u)), channelId(std::move(channelId)), postId(std::move(postId)) {}
  const QString channelId;
  const QString postId;
  // Channel "12" and post "34" give "link_preview_circle_post_12_34".
  QString canonicalStorageKey() const override { return "link_preview_circle_post_" + channelId + "_" + postId; }
};

class QuestionLinkIdentity final : public LinkIdentity {
 public:
  QuestionLinkIdentity(QUrl u, QString questionId) : LinkIdentity(std::move(u)), questionId(std::move(questionId)) {}
  const QString questionId;
  QString canonicalStorageKey() const override { return "link_preview_question_" + questionId; }
};

// Holds the question's id as well as the answer's, and both go into the key, so an answer never
// shares an entry with its question.
class AnswerLinkIdentity final : public LinkIdentity {
 public:
  AnswerLinkIdentity(QUrl u, QString questionId, QString answerId)
      : LinkIdentity(std::move(u)), questionId(std::move(questionId)), answerId(std::move(answerId)) {}
  const QString questionId;
  const QString answerId;
  QString canonicalStorageKey() const override { return "link_preview_answer_" + questionId + "_" + answerId; }
};

// Both ids are part of the key, so two circles of one community get separate entries.
class CircleHomeLinkIdentity final : public LinkIdentity {
 public:
  CircleHomeLinkIdentity(QUrl u, QString communityId, QString circleId)
      : LinkIdentity(std::move(u)), communityId(std::move(communityId)), circleId(std::move(circleId)) {}
  const QString communityId;
  const QString circleId;
  QString canonicalStorageKey() const override { return "link_preview_circle_home_" + communityId + "_" + circleId; }
};

class ActivityLinkIdentity final : public LinkIdentity {
 public:
  ActivityLinkIdentity(QUrl u, QString channelId, QString activityId)
      : LinkIdentity(std::move(u)), channelId(std::move(channelId)), activityId(std::move(activityId)) {}
  const QString channelId;
  const QString activityId;
  QString canonicalStorageKey() const override { return "link_preview_activity_" + channelId + "_" + activityId; }
};

// The fallback when no recogniser claims the link.
class GenericWebLinkIdentity final : public LinkIdentity {
 public:
  explicit GenericWebLinkIdentity(QUrl u) : LinkIdentity(std::move(u)) {}
  QString canonicalStorageKey() const override { return "link_preview_web_" + normalizeWebUrl(uri.toString()); }
};

}  // namespace korvella::bl
