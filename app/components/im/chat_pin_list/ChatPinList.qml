// The touch page of a conversation's pinned messages. A tap on a row closes the page with the message's id, and
// the opener shows the conversation at it; a row before the cleared history only warns.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Im

Rectangle {
    id: page
    objectName: "chatPinList"
    // From the page's location ("/pin-list/<channel>?community-id=<community>") unless given.
    property string channelId
    property string communityId
    color: Theme.tokens.colors.background01

    function routePage() {
        for (let p = page.parent; p; p = p.parent)
            if (p.objectName && p.objectName.indexOf("page_") === 0) return p
        return null
    }
    function close(messageId) {
        const p = routePage()
        const host = p && p.parent ? p.parent.host : null
        if (host) host.popPage(p.pageKey, messageId)
    }
    Component.onCompleted: {
        const p = routePage()
        if (!p || channelId !== "") return
        const match = /^\/pin-list\/([^?\/#]+)(?:\?(.*))?$/.exec(p.location)
        if (!match) return
        const query = match[2] || ""
        for (const pair of query.split("&")) {
            const eq = pair.indexOf("=")
            if (eq > 0 && pair.substring(0, eq) === "community-id")
                communityId = decodeURIComponent(pair.substring(eq + 1))
        }
        channelId = decodeURIComponent(match[1])
    }

    SubtitleAppBar {
        id: bar
        width: parent.width
        title: Tr.pinListTitle
    }
    Flickable {
        anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        contentHeight: list.height
        clip: true
        ChatPinListWidget {
            id: list
            objectName: "chatPinListWidget"
            width: parent.width
            height: Math.max(implicitHeight, page.height - bar.height)
            mobile: true
            channelId: page.channelId
            communityId: page.communityId
            onTapped: (message, remove) => page.close(message.messageId)
        }
    }
}
