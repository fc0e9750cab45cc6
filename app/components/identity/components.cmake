# Identity views: avatars, live names, channel and community icons, banners, placeholders and small animations.
list(APPEND components_sources
  identity/src/identity_rules.h identity/src/identity_rules.cpp
  identity/src/time_driver.h identity/src/time_driver.cpp
  identity/src/progress_painters.h identity/src/progress_painters.cpp
  identity/src/blurred_backgrounds.h identity/src/blurred_backgrounds.cpp
  identity/src/live_views.h identity/src/live_views.cpp identity/src/user_info_opener.h
  identity/src/live_items.h identity/src/live_items.cpp
  identity/src/initials_box.h identity/src/initials_box.cpp)
list(APPEND components_qml
  identity/qml/Tag.qml identity/qml/AppTag.qml identity/qml/Avatar.qml
  identity/qml/SkeletonAnimation.qml identity/qml/FlashAnimation.qml identity/qml/PulseCustomer.qml
  identity/qml/VoiceCallAnimatedIcon.qml identity/qml/PhoneShakingAnimation.qml identity/qml/FrequencyRebuildWidget.qml
  identity/qml/ChannelIcon.qml identity/qml/CommunityIcon.qml identity/qml/CommunityBanner.qml
  identity/qml/AllMemberIcon.qml identity/qml/TransparencyCircleIcon.qml
  identity/qml/ChannelRichTextDraftBadge.qml identity/qml/ChannelReadStateBuilder.qml
  identity/qml/TapToShowUserInfo.qml identity/qml/RealtimeNickname.qml identity/qml/RealtimeAvatar.qml
  identity/qml/RealtimeUsername.qml identity/qml/RealtimeRoleName.qml identity/qml/RealtimeChannelName.qml
  identity/qml/AvatarStack.qml identity/qml/AvatarDecor.qml)
list(APPEND components_deps boxes dal_models bl_community bl_badges bl_user bl_extensions bl_l10n)
