// A group conversation as a full page on phones: the conversation's frame, or the banned page while a ban is
// active. While the conversation shows, it is the open conversation and a quit or disband of the signed-in user
// goes back home.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.DirectMessagePage
import Korvella.Chat.Group

Rectangle {
    id: groupPage
    objectName: "groupChatMessagePage"
    // From the page's location ("/dm/group/<channel>") unless given.
    property string channelId
    property bool mobileBrowser: false
    // Beside the desktop's lists: no back control, and the pinned-messages button.
    property bool desktop: false
    readonly property alias facts: facts
    color: Theme.tokens.colors.background01

    GroupChatFacts { id: facts; channelId: groupPage.channelId }
    GroupChatPageState {
        channelId: groupPage.channelId
        // Whether a ban is active is read again at each change of the record.
        active: facts.exists && !facts.isBanned
    }

    Loader {
        objectName: "groupChatBody"
        anchors.fill: parent
        sourceComponent: !facts.exists ? null : facts.isBanned ? banned : conversation
    }
    Component {
        id: conversation
        DirectMessagePane {
            channelId: groupPage.channelId
            desktop: groupPage.desktop
            pinButton: groupPage.desktop
            leading: groupPage.desktop ? null : back
        }
    }
    Component {
        id: back
        BackButtonWithAppReadState {
            objectName: "groupBack"
            pressHandler: () => DialogHost.popRoute(groupPage)
        }
    }
    Component {
        id: banned
        GroupBannedPage { channelId: groupPage.channelId; mobileBrowser: groupPage.mobileBrowser; desktop: groupPage.desktop }
    }

    Component.onCompleted: {
        if (channelId !== "")
            return
        for (let p = groupPage.parent; p; p = p.parent) {
            if (!p.objectName || p.objectName.indexOf("page_") !== 0)
                continue
            const match = /^\/dm\/group\/([^?\/#]+)/.exec(p.location || "")
            if (match)
                channelId = decodeURIComponent(match[1])
            return
        }
    }
}
