// One activity as a page of its own in a mobile browser: the app bar with back, "Activity Details" and the
// share or more button, over the activity. The button opens the share sheet with the viewer's management
// entries below the share targets; ending leaves the page on the ended activity, deleting closes it.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Activity

Rectangle {
    id: page
    objectName: "activityDetailPage"

    property string channelId
    property string activityId
    property bool isPreview: false
    readonly property ActivityDetailState detail: body.view
    property bool deleting: false

    color: Theme.tokens.colors.background02

    Component.onCompleted: {
        const route = ActivityRoutes.detailOf(page)
        if (route.activityId === undefined) return
        ActivityRoutes.loadDetail(page, page.detail)
        channelId = route.channelId
        activityId = route.activityId
        isPreview = route.isPreview
    }

    function openSheet() {
        const items = []
        const own = detail.menuEntries()
        for (let i = 0; i < own.length; ++i) {
            const key = own[i].key
            items.push({ title: own[i].label, glyph: own[i].glyph, dangerous: false, key: key,
                         onTap: function() { DialogHost.popRoutes(1); page.detail.runMenu(key) } })
        }
        sheetItems = items
        return DialogHost.showSheet({ child: shareSheet, title: Tr.activityShareActivity })
    }
    property var sheetItems: []
    property Component shareSheet: Component {
        SharedWidgetView {
            width: parent ? parent.width : 390
            channelId: page.channelId
            sharedLink: page.detail.shareLink
            title: Tr.activityShareActivity
            extraItems: page.sheetItems
        }
    }

    Connections {
        target: page.detail
        function onConfirmAsked(key) {
            const ending = key === "end"
            page.deleting = !ending
            DialogHost.showConfirmationRoute({
                title: ending ? Tr.activityTips : Tr.activityDelete,
                subtitle: ending ? Tr.activityEndConfirm : Tr.activityDeleteConfirm,
                dangerous: true,
                showCancel: true,
                barrierDismissible: true,
                onOk: function() { ending ? page.detail.endActivity() : page.detail.deleteActivity() }
            })
        }
        function onClosed() {
            if (page.deleting)
                ActivityRoutes.closePageOf(page)
        }
    }

    Item {
        id: appBar
        objectName: "activityDetailAppBar"
        width: parent.width
        height: 56
        AppIconButton {
            objectName: "activityDetailPageBack"
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            glyph: 0xF104
            iconSize: 20
            backgroundColor: "transparent"
            tapHandler: () => ActivityRoutes.closePageOf(page)
        }
        Text {
            objectName: "activityDetailPageTitle"
            anchors.centerIn: parent
            text: page.isPreview ? Tr.activityDetailsTitle + Tr.activityPreviewSuffix : Tr.activityDetailsTitle
            color: Theme.tokens.colors.text01
            font.pixelSize: 17
            font.weight: Font.DemiBold
        }
        AppIconButton {
            objectName: "activityDetailPageMore"
            visible: page.detail.hasMenu
            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
            glyph: page.detail.menuGlyph
            iconSize: 20
            backgroundColor: "transparent"
            tapHandler: () => page.openSheet()
        }
    }

    ActivityDetailView {
        id: body
        anchors { left: parent.left; right: parent.right; top: appBar.bottom; bottom: parent.bottom }
        desktop: false
        channelId: page.channelId
        activityId: page.activityId
        isPreview: page.isPreview
    }
}
