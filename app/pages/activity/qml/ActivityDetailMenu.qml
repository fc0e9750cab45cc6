// The activity frame's menu button: the common share targets of the activity's link, a divider, then the
// management entries the viewer may use; the share glyph alone for anyone without rights. End and delete ask
// first.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Activity

Item {
    id: root
    objectName: "activityDetailMenu"

    required property ActivityDetailState detail
    signal closed()

    implicitWidth: detail.hasMenu ? 28 : 0
    implicitHeight: 28
    visible: detail.hasMenu

    SharedWidget {
        id: share
        channelId: root.detail.channelId
        sharedLink: root.detail.shareLink
    }

    function entries() {
        const out = []
        const targets = share.items
        for (let i = 0; i < targets.length; ++i) {
            const target = targets[i].target
            out.push({ key: "share_" + target, label: targets[i].title, icon: targets[i].glyph,
                       onTap: () => share.run(target) })
        }
        const own = root.detail.menuEntries()
        if (own.length > 0)
            out.push({ isDivider: true })
        for (let j = 0; j < own.length; ++j) {
            const key = own[j].key
            out.push({ key: key, label: own[j].label, icon: own[j].glyph, onTap: () => root.detail.runMenu(key) })
        }
        return out
    }

    Connections {
        target: root.detail
        function onConfirmAsked(key) {
            const ending = key === "end"
            DialogHost.showConfirmationDialog({
                title: ending ? Tr.activityTips : Tr.activityDelete,
                subtitle: ending ? Tr.activityEndConfirm : Tr.activityDeleteConfirm,
                okText: Tr.activityOk,
                cancelText: Tr.activityCancel,
                dangerous: true,
                onOk: function() { ending ? root.detail.endActivity() : root.detail.deleteActivity() }
            })
        }
        function onClosed() { root.closed() }
    }

    AppContextMenu {
        id: menu
        objectName: "activityDetailMenuPopup"
        anchors.fill: parent
        direction: 4  // bottom left of the button
        menuWidth: 220
        onOpenChanged: (open) => { if (open) items = root.entries() }

        AppIconButton {
            objectName: "activityDetailMenuButton"
            iconSize: 24
            padding: 2
            backgroundColor: "transparent"
            glyph: root.detail.menuGlyph
            tapHandler: () => {
                menu.items = root.entries()
                menu.toggle()
            }
        }
    }
}
