// "Add Application" to a community: what the app will do, the community to add it to, the permissions it asks
// for (each can be withheld), the tips, and "Authorize & Add". After a successful join the dialog closes with
// the community, and the flow shows the success dialog.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.WebPc.Settings
import Korvella.WebPc.Components

Item {
    id: dialog
    objectName: "addAppIntegrationDialog"
    property alias appJson: add.appJson
    property alias initialCommunityId: add.initialCommunityId
    property alias source: add.source
    readonly property alias model: add
    width: 416
    implicitHeight: add.loadFailed || add.app.appId === undefined ? 240 : Math.min(540, form.implicitHeight + 56)
    height: implicitHeight

    AddAppIntegrationModel {
        id: add
        onJoined: (communityId, name, welcome) => DialogHost.popRoute(dialog, {
            communityId: communityId, communityName: name, welcomeChannelId: welcome })
    }
    Component.onCompleted: add.start()

    Column {
        visible: add.loadFailed
        anchors.centerIn: parent
        spacing: 12
        KvlIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            codePoint: 0xF124
            size: 64
            color: Theme.tokens.colors.icon07
        }
        Text { text: Tr.wpiFailedToLoad; color: Theme.tokens.colors.text03; font.family: Theme.controls.fontFamily }
    }
    Column {
        visible: !add.loadFailed && add.app.appId === undefined
        anchors.centerIn: parent
        spacing: 8
        LoadingIndicator2 { anchors.horizontalCenter: parent.horizontalCenter; size: 36 }
        Text { text: Tr.wpiLoading; color: Theme.tokens.colors.text03; font.family: Theme.controls.fontFamily }
    }

    Flickable {
        id: scroll
        visible: !add.loadFailed && add.app.appId !== undefined
        width: parent.width
        height: parent.height - 56
        contentHeight: form.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: form
            width: scroll.width
            spacing: 16
            RobotAuthorizationHeader {
                width: parent.width
                name: add.app.name || ""
                icon: add.app.icon || ""
                subtitle: Tr.wpiWouldLikeAccess
            }
            Column {
                visible: add.scopes.length > 0
                width: parent.width
                spacing: 8
                Text {
                    text: Tr.wpiThisOperationWill
                    font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.Medium }
                    color: Theme.tokens.colors.text03
                }
                Repeater {
                    model: add.scopes
                    delegate: Row {
                        required property string modelData
                        spacing: 8
                        KvlIcon { codePoint: 0xF21F; size: 18; color: Theme.tokens.colors.primary02 }
                        Text {
                            width: form.width - 26
                            maximumLineCount: 2
                            wrapMode: Text.Wrap
                            text: parent.modelData
                            font { family: Theme.controls.fontFamily; pixelSize: 14 }
                            color: Theme.tokens.colors.text01
                        }
                    }
                }
            }
            Column {
                width: parent.width
                spacing: 8
                Text {
                    text: Tr.wpiAddToCommunity
                    font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.Medium }
                    color: Theme.tokens.colors.text03
                }
                AppDropdownMenu {
                    objectName: "addAppCommunity"
                    width: parent.width
                    items: add.communities
                    initialSelection: add.communityId !== "" ? add.communityId : undefined
                    hintText: Tr.wpiSelectCommunity
                    menuMaxWidth: 380
                    menuMaxHeight: 276
                    onSelected: (value) => add.choose(value)
                }
                Text {
                    objectName: "addAppCommunityError"
                    visible: add.showCommunityError
                    text: Tr.wpiSelectCommunity
                    font { family: Theme.controls.fontFamily; pixelSize: 12 }
                    color: Theme.tokens.colors.redPrimary
                }
                Text {
                    width: parent.width
                    wrapMode: Text.Wrap
                    textFormat: Text.StyledText
                    text: Tr.wpiNeedsPermission.replace(/&/g, "&amp;").replace(/</g, "&lt;") + "<font color=\""
                          + Theme.tokens.colors.primary02 + "\">" + Tr.wpiAddAppsInCommunity + "</font>"
                    font { family: Theme.controls.fontFamily; pixelSize: 12 }
                    color: Theme.tokens.colors.text03
                }
            }
            Text {
                width: parent.width
                wrapMode: Text.Wrap
                text: Tr.wpiWithoutGranting
                font { family: Theme.controls.fontFamily; pixelSize: 13 }
                color: Theme.tokens.colors.text02
            }
            Rectangle {
                objectName: "permissionGroups"
                visible: add.groups.length > 0
                width: parent.width
                height: groups.height
                radius: 12
                color: "transparent"
                border.width: 1
                border.color: Theme.tokens.colors.line02
                Column {
                    id: groups
                    width: parent.width
                    Repeater {
                        model: add.groups
                        delegate: Column {
                            id: group
                            required property var modelData
                            required property int index
                            objectName: "permissionGroup_" + modelData.key
                            width: groups.width
                            Rectangle {
                                visible: group.index > 0
                                width: parent.width
                                height: 1
                                color: Theme.tokens.colors.line02
                            }
                            Item {
                                objectName: "permissionGroupHeader"
                                width: parent.width
                                height: 56
                                Text {
                                    x: 16
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: group.modelData.title
                                    font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.Medium }
                                    color: Theme.tokens.colors.text01
                                }
                                KvlIcon {
                                    anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                                    codePoint: group.modelData.expanded ? 0xF25D : 0xF28F
                                    size: 16
                                    color: Theme.tokens.colors.icon03
                                }
                                TapHandler { onTapped: add.toggleGroup(group.modelData.key) }
                                HoverHandler { cursorShape: Qt.PointingHandCursor }
                            }
                            Repeater {
                                model: group.modelData.expanded ? group.modelData.rows : []
                                delegate: Item {
                                    id: row
                                    required property var modelData
                                    required property int index
                                    objectName: "permissionRow_" + modelData.permission
                                    width: group.width
                                    height: 48
                                    Rectangle {
                                        visible: row.index === 0
                                        width: parent.width
                                        height: 1
                                        color: Theme.tokens.colors.line02
                                    }
                                    Text {
                                        x: 30
                                        width: parent.width - 76
                                        anchors.verticalCenter: parent.verticalCenter
                                        elide: Text.ElideRight
                                        text: row.modelData.title
                                        font { family: Theme.controls.fontFamily; pixelSize: 14 }
                                        color: row.modelData.dangerous ? Theme.tokens.colors.redPrimary
                                                                       : Theme.tokens.colors.text01
                                    }
                                    KvlIcon {
                                        objectName: "permissionCheck"
                                        visible: row.modelData.on
                                        anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                                        codePoint: 0xF21F
                                        size: 18
                                        color: Theme.tokens.colors.primary02
                                    }
                                    Rectangle {
                                        visible: row.index < group.modelData.rows.length - 1
                                        x: 30
                                        anchors.bottom: parent.bottom
                                        width: parent.width - 30
                                        height: 1
                                        color: Theme.tokens.colors.line02
                                    }
                                    TapHandler { onTapped: add.togglePermission(row.modelData.permission) }
                                    HoverHandler { cursorShape: Qt.PointingHandCursor }
                                }
                            }
                        }
                    }
                }
            }
            RobotAuthorizationTips { width: parent.width; app: add.app }
        }
    }
    Row {
        visible: scroll.visible
        anchors.bottom: parent.bottom
        width: parent.width
        spacing: 12
        AppOutlinedButton {
            objectName: "addAppCancel"
            width: (parent.width - 12) / 2
            height: 44
            size: ButtonStyle.ButtonSize.Large
            label: Tr.wpiCancel
            pressHandler: () => DialogHost.popRoute(dialog, false)
        }
        AppFilledButton {
            objectName: "addAppAuthorize"
            width: (parent.width - 12) / 2
            height: 44
            size: ButtonStyle.ButtonSize.Large
            label: add.added ? Tr.wpiAdded : Tr.wpiAuthorizeAdd
            pressHandler: add.added ? null : () => add.join()
        }
    }
}
