// The phone card's body under the contact buttons: posts, collectibles, data cards, the bot's commands, roles,
// moderation and the group call block, each taking no space when it has nothing to show.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Im.Input
import Korvella.Home.MemberList
import Korvella.UserInfo

Column {
    id: root
    objectName: "userInfoMobileBody"
    required property QtObject sections
    required property var card
    property string communityId: ""
    property string channelId: ""
    readonly property var flags: card.sections || ({})
    // A deleted account (not a bot) shows the notice alone.
    readonly property bool gone: !!flags.accountDeleted && !card.header.bot
    signal leaving()
    spacing: 8
    UserInfoPostsSection { width: parent.width; sections: root.sections; visible: !root.gone }
    Loader {
        width: parent.width
        active: !root.gone && root.sections.nftsShown
        visible: active
        sourceComponent: UserNftsSection { sections: root.sections }
    }
    CommunityUserDataCardsSection {
        width: parent.width
        sections: root.sections
        visible: !root.gone && root.communityId !== "" && cards.length > 0
    }
    Loader {
        x: 16
        width: parent.width - 32
        active: !root.gone && !!root.flags.botCommands
        visible: active
        sourceComponent: UserInfoBotCommandsSection {
            botId: root.sections.userId
            communityId: root.communityId
            channelId: root.channelId
            joined: !!root.flags.joined
            sheetHost: root.Window.window ? root.Window.window.contentItem : null
            onLeaving: root.leaving()
        }
    }
    UserRolesCard {
        visible: !root.gone && (root.card.roles || []).length > 0
        x: 16
        width: parent.width - 32
        roles: root.card.roles || []
    }
    UserInfoPermissionsSection { width: parent.width; sections: root.sections; visible: !root.gone && root.communityId !== "" }
    UserGroupSection { width: parent.width; sections: root.sections; visible: !root.gone }
    Item { width: 1; height: 16 }
}
