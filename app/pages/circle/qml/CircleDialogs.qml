// The sheets the circle post pages open: the likers of a post, a post's share sheet and the topic choice.
pragma Singleton
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Circle

QtObject {
    id: dialogs
    // What the sheet being opened shows (one modal sheet at a time).
    property var likeArgs: ({})
    property var shareArgs: ({})
    property var topicArgs: ({})

    // The likers: a dialog titled "Like" on the desktop, else a sheet headed with the count.
    function showCircleLikeListDialog(circleId, postId, communityId, likeNumber) {
        likeArgs = { circleId: circleId, postId: postId, communityId: communityId }
        if (!DialogHost.mobileBrowser)
            return DialogHost.showDialogRoute({
                cardWidth: 480, maxHeight: 700,
                padding: { left: 0, top: 0, right: 0, bottom: 0 },
                title: { title: Tr.circleLike, padding: { left: 24, top: 24, right: 24, bottom: 12 } },
                childSource: Qt.resolvedUrl("CircleLikeListPage.qml"),
                childProperties: { circleId: circleId, postId: postId, communityId: communityId,
                                   width: 480, height: 560 }
            })
        return DialogHost.showSheet({ child: likeSheet, title: Tr.circleLike + " " + likeNumber })
    }
    // Loaded by address: the page belongs to this module, which a singleton cannot name.
    property Component likeSheet: Component {
        Loader {
            width: parent ? parent.width : 390
            height: Window.window ? Window.window.height * 0.8 - 80 : 480
            Component.onCompleted: setSource(Qt.resolvedUrl("CircleLikeListPage.qml"), {
                circleId: dialogs.likeArgs.circleId, postId: dialogs.likeArgs.postId,
                communityId: dialogs.likeArgs.communityId, mobileBrowser: true })
        }
    }

    // A post's share sheet: the menu's actions on the post (the sharing entries are the sheet's own row), its
    // link, under "Share Circle" unless another title is given.
    // `onEdit`, when given, takes "Edit again": the editors belong to the circle pages, not to the menu.
    function showPostSharedSheet(menu, circleId, postId, link, onEdit, title) {
        const items = []
        const entries = menu.entries()
        for (let i = 0; i < entries.length; ++i) {
            const e = entries[i]
            if (e.isDivider || (e.children && e.children.length) || e.key === "copyLink"
                    || e.key === "shareToFriend" || e.key === "shareToChannel")
                continue
            items.push({ title: e.label, glyph: e.icon, dangerous: e.dangerous, key: e.key,
                         onTap: function() {
                             DialogHost.popRoutes(1)
                             // "1": the edit entry ("Edit again").
                             if (e.key === "1" && typeof onEdit === "function") onEdit()
                             else menu.run(e.key)
                         } })
        }
        const heading = title || Tr.shareCircleTitle
        shareArgs = { circleId: circleId, postId: postId, link: link, items: items, title: heading }
        return DialogHost.showSheet({ child: shareSheet, title: heading })
    }
    property Component shareSheet: Component {
        SharedWidgetView {
            width: parent ? parent.width : 390
            channelId: dialogs.shareArgs.circleId
            postId: dialogs.shareArgs.postId
            sharedLink: dialogs.shareArgs.link
            title: dialogs.shareArgs.title
            extraItems: dialogs.shareArgs.items
        }
    }

    // "choosing a topic": the circle's topics in a sheet; onSelected gets the topic, or null to clear it.
    function showCircleTopicListDialog(circleId, onSelected, currentTopicId) {
        topicArgs = { circleId: circleId, onSelected: onSelected, current: currentTopicId || "" }
        return DialogHost.showSheet({ child: topicSheet, title: Tr.circleTopicChoose })
    }
    property Component topicSheet: Component {
        Loader {
            width: parent ? parent.width : 390
            height: 280
            Component.onCompleted: setSource(Qt.resolvedUrl("CircleTopicListWidget.qml"), {
                circleId: dialogs.topicArgs.circleId, selectedTopicId: dialogs.topicArgs.current,
                onSelected: dialogs.topicArgs.onSelected })
        }
    }
}
