// The notification centre of one notice channel: its notices newest first with their "new" dots, older pages
// on reaching the end, and the channel's notification settings behind the title bar's icon.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Notification

Rectangle {
    id: page
    objectName: "notificationMessagePage"
    property string channelId
    property string channelType
    // The mobile form: a back control and the settings icon beside the title.
    property bool mobile: false
    readonly property alias centre: centre
    color: Theme.tokens.colors.background02

    NoticeCentre {
        id: centre
        channelId: page.channelId
        channelType: page.channelType
    }
    // As a route's own screen (the mobile forms) the channel comes from the route.
    Component.onCompleted: {
        if (page.channelId !== "") return
        for (let p = page.parent; p; p = p.parent)
            if (p.objectName && p.objectName.indexOf("page_") === 0) { centre.pageKey = p.pageKey; page.mobile = true; return }
    }

    Rectangle {
        id: bar
        objectName: "noticeAppBar"
        width: parent.width
        height: 54
        color: Theme.tokens.colors.background01
        BackButtonWithAppReadState {
            id: back
            objectName: "noticeBack"
            visible: page.mobile
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            // Drawn by the home shell, the page is not a route of its own: its route is the top one.
            pressHandler: () => { if (!DialogHost.popRoute(page)) DialogHost.popRoutes(1) }
        }
        Row {
            id: titleRow
            x: page.mobile ? back.x + back.width + 4 : 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            Text {
                objectName: "noticeCentreTitle"
                text: centre.title
                color: Theme.tokens.colors.text01
                font.pixelSize: 16
                font.weight: Font.DemiBold
            }
            Text {
                objectName: "noticeSettingsInline"
                visible: page.mobile
                anchors.verticalCenter: parent.verticalCenter
                text: "\u2699"
                color: Theme.tokens.colors.icon03
                font.pixelSize: 16
            }
        }
        // In the mobile form the whole title row opens the settings.
        MouseArea {
            objectName: "noticeTitleTap"
            enabled: page.mobile
            x: titleRow.x
            y: 0
            width: titleRow.width
            height: parent.height
            onClicked: centre.openSettings()
        }
        Text {
            objectName: "noticeSettingsIcon"
            visible: !page.mobile
            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
            text: "\u2699"
            color: Theme.tokens.colors.icon03
            font.pixelSize: 20
            MouseArea {
                anchors.fill: parent
                anchors.margins: -6
                cursorShape: Qt.PointingHandCursor
                onClicked: centre.openSettings()
            }
        }
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.tokens.colors.line06 }
    }

    // Loading: placeholder cards shaped like notices.
    Column {
        objectName: "noticeSkeleton"
        visible: !page.mobile && centre.loading && !centre.failed
        anchors { top: bar.bottom; left: parent.left; right: parent.right; margins: 16 }
        spacing: 12
        Repeater {
            model: 12
            Rectangle {
                width: Math.min(1392, parent.width)
                height: 96
                radius: 12
                color: Theme.tokens.colors.fill01
                Column {
                    x: 16; y: 16; spacing: 10
                    Rectangle { width: 180; height: 14; radius: 4; color: Theme.tokens.colors.fill03 }
                    Rectangle { width: 320; height: 10; radius: 4; color: Theme.tokens.colors.fill03 }
                    Rectangle { width: 260; height: 10; radius: 4; color: Theme.tokens.colors.fill03 }
                }
            }
        }
    }

    LoadingWidget {
        objectName: "noticeLoading"
        visible: page.mobile && centre.loading && !centre.failed
        anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
    }

    Column {
        objectName: "noticeLoadFailed"
        visible: centre.failed
        anchors.centerIn: parent
        spacing: 12
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: Tr.networkException
            color: Theme.tokens.colors.text03
            font.pixelSize: 14
        }
        AppFilledButton {
            objectName: "noticeReload"
            anchors.horizontalCenter: parent.horizontalCenter
            label: Tr.reload
            size: ButtonStyle.ButtonSize.Medium
            pressHandler: function() { centre.reload() }
        }
    }

    ListView {
        id: list
        objectName: "noticeList"
        visible: !centre.loading
        anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        topMargin: 16
        bottomMargin: 16
        spacing: 12
        clip: true
        model: centre
        reuseItems: true
        onContentYChanged: report()
        onCountChanged: report()
        function report() {
            const last = indexAt(width / 2, contentY + height - 1)
            centre.scrolled(contentY - originY, Math.max(0, contentHeight + topMargin + bottomMargin - height), last < 0 ? count - 1 : last)
        }
        delegate: Item {
            id: cell
            required property string messageId
            required property string noticeTitle
            required property string body
            required property string styledBody
            required property string timeText
            required property bool isNew
            required property string community
            required property var buttons
            width: list.width
            height: card.height
            Rectangle {
                id: card
                objectName: "noticeCard"
                readonly property bool hovered: hover.hovered
                width: Math.min(1392, cell.width - 32)
                anchors.horizontalCenter: parent.horizontalCenter
                height: notice.implicitHeight
                radius: 12
                color: Theme.tokens.colors.background01
                border.width: 1
                border.color: hovered ? Theme.tokens.colors.border01 : Theme.tokens.colors.line06
                Behavior on border.color { ColorAnimation { duration: 120; easing.type: Easing.OutCubic } }
                HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
                NoticeItem {
                    id: notice
                    width: parent.width
                    centre: page.centre
                    messageId: cell.messageId
                    noticeTitle: cell.noticeTitle
                    body: cell.body
                    styledBody: cell.styledBody
                    timeText: cell.timeText
                    isNew: cell.isNew
                    community: cell.community
                    buttons: cell.buttons
                }
            }
        }
    }
}
