// The Me tab of the mobile home: the signed-in user's collapsing header (avatar, names, introduction, the scan and
// QR-code actions, "Edit information") over the settings list. A released scroll snaps the header open or shut.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Home.Profile

Rectangle {
    id: tab
    objectName: "myProfileTab"
    color: Theme.tokens.colors.background01
    property alias header: me
    property alias settings: settingsList
    readonly property real toolbarHeight: 44
    readonly property real expandedHeight: me.expandedHeight(introMeasure.lineCount > 1)
    readonly property real maxExtent: expandedHeight - toolbarHeight
    readonly property real progress: me.progress(scroller.contentY, maxExtent)
    property bool snapping: false

    MyProfileHeader { id: me }

    // How many lines the introduction needs at full width decides the header's height.
    Text {
        id: introMeasure
        visible: false
        width: tab.width - 32
        wrapMode: Text.Wrap
        text: me.introduction
        font { family: Theme.controls.fontFamily; pixelSize: 14 }
    }

    Flickable {
        id: scroller
        objectName: "myProfileScroller"
        anchors.fill: parent
        visible: me.ready
        // Always room to collapse the header, however short the list.
        contentHeight: Math.max(tab.height + tab.maxExtent, tab.expandedHeight + settingsList.implicitHeight + 24)
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        readonly property real innerOffset: Math.max(0, contentY - tab.maxExtent)
        onMovementEnded: tab.snap()
        MySettingsList {
            id: settingsList
            y: tab.expandedHeight + 12
            width: tab.width
        }
    }
    NumberAnimation {
        id: snapAnimation
        target: scroller
        property: "contentY"
        duration: 200
        easing.type: Easing.OutCubic
        onFinished: tab.snapping = false
    }
    function snap() {
        const target = me.snapTarget(progress, maxExtent, snapping, scroller.innerOffset)
        if (target < 0 || Math.abs(target - scroller.contentY) < 0.5) return
        snapping = true
        snapAnimation.to = target
        snapAnimation.start()
    }

    // The header stays on top: its visible part shrinks from the expanded height to the toolbar.
    Item {
        id: headerArea
        objectName: "myProfileHeader"
        visible: me.ready
        width: tab.width
        height: Math.max(tab.toolbarHeight, tab.expandedHeight - Math.min(scroller.contentY, tab.maxExtent))
        clip: true
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0; color: Theme.tokens.colors.primary02 }
                GradientStop { position: 1; color: Theme.tokens.colors.background01 }
            }
            opacity: 0.35
        }
        Rectangle { anchors.fill: parent; color: Theme.tokens.colors.background01; opacity: tab.progress }

        Row {
            anchors { right: parent.right; rightMargin: 8; top: parent.top; topMargin: 6 }
            spacing: 4
            AppIconButton { objectName: "myScan"; glyph: 0xF1A2; iconSize: 20; tapHandler: function() { me.scan() } }
            AppIconButton { objectName: "myQrCode"; glyph: 0xF16C; iconSize: 20; tapHandler: function() { me.openMyQrCode() } }
        }

        RealtimeAvatar {
            id: avatar
            objectName: "myAvatar"
            x: 16
            y: 60 - 54 * tab.progress
            userId: me.userId
            size: 88
            showUserInfoOnTap: false
            borderWidth: 1 - tab.progress
            transformOrigin: Item.TopLeft
            scale: 1 - (7 / 11) * tab.progress
            // An exclusive grab: the tap that leaves for the avatar page reaches nothing beneath.
            TapHandler { gesturePolicy: TapHandler.WithinBounds; onTapped: me.openAvatar() }
        }
        AppOutlinedButton {
            id: edit
            objectName: "myEditInformation"
            anchors { right: parent.right; rightMargin: 16 }
            y: 60 - 54 * tab.progress + 88 - height
            label: Tr.profileEditInformation
            glyph: 0xF12F
            size: ButtonStyle.ButtonSize.Small
            opacity: me.editOpacity(tab.progress)
            enabled: opacity > 0.5
            pressHandler: function() { me.openEdit() }
        }
        Column {
            x: 16 + 40 * tab.progress
            y: 154 - 144 * tab.progress
            width: tab.width - 32
            spacing: 4
            RealtimeNickname {
                objectName: "myName"
                userId: me.userId
                showUserInfoOnTap: false
                colorByRole: false
                font { family: Theme.controls.fontFamily; pixelSize: 20; weight: Font.DemiBold }
                transformOrigin: Item.Left
                scale: 1 - 0.2 * tab.progress
            }
            Row {
                objectName: "myUsernameRow"
                spacing: 4
                opacity: 1 - tab.progress
                RealtimeUsername { userId: me.userId; username: me.username }
                KvlIcon { codePoint: 0xF1EC; size: 14; color: Theme.tokens.colors.icon03; anchors.verticalCenter: parent.verticalCenter }
                TapHandler { onTapped: me.copyUsername() }
            }
            Item {
                width: parent.width
                height: intro.height
                opacity: 1 - tab.progress
                Text {
                    id: intro
                    objectName: "myIntroduction"
                    width: parent.width
                    text: me.introduction
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font { family: Theme.controls.fontFamily; pixelSize: 14 }
                    color: Theme.tokens.colors.text02
                }
                AppLinkButton {
                    objectName: "myIntroductionExpand"
                    visible: intro.truncated
                    anchors { right: parent.right; bottom: parent.bottom }
                    label: Tr.expand
                    pressHandler: function() {
                        DialogHost.showConfirmationDialog({ title: Tr.profilePersonalIntroduction, subtitle: me.fullIntroduction(),
                                                            showCancel: false })
                    }
                }
            }
        }
    }
}
