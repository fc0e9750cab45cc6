// One activity in full: banner, status, title, time, target, creator, subscribers and description over its
// bottom bar (subscribe, join, or close a preview). The body of the Activity Center's detail pane and of the
// "Activity Details" dialog its route opens.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Activity

Item {
    id: body
    objectName: "activityDetailView"

    // Taken from the route when the dialog is opened by one.
    property string channelId
    property string activityId
    property bool isPreview: false
    // The title shown until the activity is loaded (the card's).
    property string knownTitle
    readonly property alias view: detail
    // The phone page's body: no subscriber avatars, a preview closes by its own bar.
    property bool desktop: true

    implicitWidth: 600
    implicitHeight: 640

    Component.onCompleted: {
        if (channelId !== "" || !desktop) return
        const route = ActivityRoutes.detailOf(body)
        if (route.activityId === undefined) return
        ActivityRoutes.loadDetail(body, detail)
        channelId = route.channelId
        activityId = route.activityId
        isPreview = route.isPreview
    }

    ActivityDetailState {
        id: detail
        channelId: body.channelId
        activityId: body.activityId
        isPreview: body.isPreview
        onAddressShown: (address, join) => addressPrompt.show(address, () => detail.copyAddress(address, join))
    }
    ActivityAddressPrompt { id: addressPrompt }
    // The creator's name as the community shows it now; the activity's stored copy until it is known.
    LiveNickname {
        id: ownerName
        userId: detail.ownerId
        channelId: body.channelId
        colorByRole: false
        fallbackName: detail.ownerName
    }

    LoadingIndicator {
        visible: detail.phase === "loading" && body.knownTitle === ""
        anchors.centerIn: parent
    }
    EmptyView {
        objectName: "activityDetailError"
        visible: detail.phase === "error"
        anchors.centerIn: parent
        width: parent.width
        size: "medium"
        illustration: "EmptyGray"
        title: detail.errorText
    }

    Flickable {
        id: scroll
        objectName: "activityDetailScroll"
        visible: detail.phase === "shown" || body.knownTitle !== ""
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: bar.top }
        contentHeight: content.height + 24
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: content
            width: Math.min(600, scroll.width - 56)
            x: (scroll.width - width) / 2
            y: 20
            spacing: 12

            EventBanner {
                objectName: "activityDetailBanner"
                width: parent.width
                height: implicitHeight
                address: detail.cover
            }
            Row {
                spacing: 6
                KvlIcon { anchors.verticalCenter: parent.verticalCenter; codePoint: 0xF164; size: 16; color: Theme.tokens.colors[detail.statusColor] }
                Text {
                    objectName: "activityDetailStatus"
                    text: detail.statusText
                    color: Theme.tokens.colors[detail.statusColor]
                    font.pixelSize: 14
                    font.weight: Font.Medium
                }
            }
            Text {
                objectName: "activityDetailTitle"
                width: parent.width
                visible: text !== ""
                text: detail.title !== "" ? detail.title : body.knownTitle
                color: Theme.tokens.colors.text01
                font.pixelSize: 22
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
            }
            ActivityInfoRow {
                objectName: "activityDetailTime"
                width: parent.width
                glyph: 0xF298
                text: detail.timeText
            }
            ActivityInfoRow {
                objectName: "activityDetailTarget"
                width: parent.width
                visible: detail.targetName !== ""
                glyph: detail.targetKind === "link" ? 0xF167 : detail.targetKind === "offline" ? 0xF273 : 0xF1C5
                text: detail.targetName
                link: detail.targetKind === "link"
                tapHandler: body.isPreview ? null : () => detail.tapTarget()
            }
            ActivityInfoRow {
                objectName: "activityDetailCreator"
                width: parent.width
                visible: detail.ownerId !== ""
                glyph: 0xF2CC
                text: ownerName.hasName ? ownerName.name : detail.ownerName
                tag: Tr.activityCreator
                avatarIds: detail.ownerId !== "" ? [detail.ownerId] : []
            }
            ActivityInfoRow {
                objectName: "activityDetailSubscribers"
                width: parent.width
                glyph: 0xF198
                text: detail.subscribersText
                avatarIds: body.desktop ? detail.subscriberIds : []
                chevron: !body.isPreview
                tapHandler: body.isPreview ? null : () => detail.openMembers()
            }
            Rectangle { width: parent.width; height: 1; color: Theme.tokens.colors.line04 }
            Text {
                objectName: "activityDetailDescription"
                width: parent.width
                text: detail.description !== "" ? detail.description : Tr.activityNoIntroduction
                color: detail.description !== "" ? Theme.tokens.colors.text02 : Theme.tokens.colors.text04
                font.pixelSize: 14
                lineHeight: 1.4
                wrapMode: Text.Wrap
            }
        }
    }

    // The bottom bar; a preview on the desktop ends by the dialog's own close button, an ended activity has none.
    Item {
        id: bar
        objectName: "activityDetailBar"
        readonly property bool shown: detail.bar !== "none" && !(body.isPreview && body.desktop)
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: shown ? 72 : 0
        visible: shown
        AppFilledButton {
            objectName: "activityDetailBarButton"
            anchors.centerIn: parent
            width: Math.min(372, parent.width - 56)
            label: detail.barText
            enabled: detail.bar !== "notStartedYet" && !detail.busy
            loading: detail.busy
            pressHandler: () => {
                if (detail.pressBar() === "close")
                    ActivityRoutes.closePageOf(body)
            }
        }
    }
}
