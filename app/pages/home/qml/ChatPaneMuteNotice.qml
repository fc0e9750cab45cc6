// In the composer's place while the user is muted in the community: the notice with the time left.
import QtQuick
import Korvella.L10n
import Korvella.Opening

BlockedMessageBar {
    id: notice
    objectName: "muteNotice"
    property string communityId
    text: Tr.homeMutedSpeaking
    CommunityUserMuteCountdown { communityId: notice.communityId }
}
