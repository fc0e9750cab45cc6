// A community's custom stickers: uploads in view mode; in edit mode renames, deletions and groups on an edit
// copy that "Save" sends as one set. Back with unsaved changes asks first.
import QtQuick
import Qt.labs.qmlmodels
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.CommunitySticker

Rectangle {
    id: page
    objectName: "communityStickerManagementPage"
    property string communityId: ""
    readonly property alias model: stickers
    property string newGroupName: ""
    color: Theme.tokens.colors.background02
    Component.onCompleted: if (communityId.length === 0) communityId = stickers.routeCommunityId()

    StickerManagementModel {
        id: stickers
        communityId: page.communityId
        onWarning: (text) => Toast.warning(text)
        onUploaded: list.positionViewAtBeginning()
    }

    SubtitleAppBar {
        id: bar
        objectName: "stickerManagementAppBar"
        width: parent.width
        title: Tr.csmTitle
        backgroundColor: "transparent"
        leading: Component {
            ConditionalBackButton {
                unchanged: !stickers.editMode || !stickers.dirty
                // Discarding leaves edit mode; the page stays.
                onConfirm: stickers.editMode ? function() { stickers.discardEdits(); return true } : null
            }
        }
        actions: [
            AppBarAction {
                custom: Component {
                    AppTextButton {
                        objectName: "stickerModeAction"
                        visible: stickers.loaded
                        label: stickers.editMode ? Tr.csmSave : Tr.csmEditMode
                        enabled: stickers.hasContent && !stickers.busy
                        pressHandler: () => { if (stickers.editMode) stickers.save(); else stickers.enterEditMode() }
                    }
                }
            }
        ]
    }

    Column {
        objectName: "stickerLoading"
        visible: !stickers.loaded
        anchors.centerIn: parent
        spacing: 8
        LoadingIndicator { anchors.horizontalCenter: parent.horizontalCenter }
        Text { text: Tr.csmLoading; color: Theme.tokens.colors.text03; font.pixelSize: 14 }
    }

    ListView {
        id: list
        objectName: "stickerList"
        visible: stickers.loaded
        anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: bottomBar.top }
        clip: true
        model: stickers.hasContent ? stickers.rows : null
        // A row scrolled out is rebound to the one scrolling in rather than made anew.
        reuseItems: true
        header: Column {
            width: list.width
            padding: 16
            spacing: 4
            Text { text: Tr.csmHeaderLimit; color: Theme.tokens.colors.text01; font.pixelSize: 14; font.weight: Font.DemiBold }
            Repeater {
                model: [Tr.csmRequirements, Tr.csmReqFormats, Tr.csmReqSize, Tr.csmReqDimensions, Tr.csmReqName]
                Text {
                    required property string modelData
                    width: list.width - 32
                    wrapMode: Text.Wrap
                    text: modelData
                    color: Theme.tokens.colors.text03
                    font.pixelSize: 12
                }
            }
            Text {
                objectName: "stickerGroupsCount"
                visible: stickers.hasContent
                topPadding: 8
                text: Tr.csmGroupsCount(stickers.groupCount)
                color: Theme.tokens.colors.text02
                font.pixelSize: 12
            }
            EmptyView {
                objectName: "stickerNotUploaded"
                visible: !stickers.hasContent
                width: list.width - 32
                text: Tr.csmNotUploaded
                size: "small"
            }
        }
        // One delegate per kind of row, made directly (no Loader between the list and the row).
        delegate: DelegateChooser {
            role: "kind"
            DelegateChoice {
                roleValue: "sticker"
                StickerRow {
                    width: list.width
                    editing: stickers.editMode
                    selected: stickers.selection.indexOf(stickerId) >= 0
                    checkable: !stickers.selectionFull
                    onSelectionChange: (ticked) => stickers.setSelected(stickerId, ticked)
                    onNameChange: (text) => stickers.rename(stickerId, text)
                    onDeleteRequested: stickers.remove(stickerId)
                }
            }
            DelegateChoice {
                roleValue: "empty"
                Text {
                    objectName: "stickerEmptyGroup"
                    width: list.width
                    height: 64
                    leftPadding: 16
                    verticalAlignment: Text.AlignVCenter
                    text: Tr.csmEmptyGroup
                    color: Theme.tokens.colors.text03
                    font.pixelSize: 13
                }
            }
            DelegateChoice {
                roleValue: "title"
                Text {
                    required property string name
                    objectName: "stickerGroupTitle_" + name
                    width: list.width
                    height: 40
                    leftPadding: 16
                    topPadding: 16
                    text: name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Theme.tokens.colors.text02
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                }
            }
        }
    }

    Rectangle {
        id: bottomBar
        objectName: "stickerBottomBar"
        visible: stickers.loaded && !Qt.inputMethod.visible
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: visible ? 72 : 0
        color: Theme.tokens.colors.background01
        Row {
            anchors { fill: parent; margins: 12 }
            spacing: 12
            AppTextButton {
                id: sortButton
                objectName: "stickerSortManagement"
                visible: stickers.editMode
                anchors.verticalCenter: parent.verticalCenter
                label: Tr.csmSortManagement
                pressHandler: () => page.showSortActions()
            }
            AppFilledButton {
                objectName: stickers.editMode ? "stickerEmojiGroups" : "stickerUpload"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - (sortButton.visible ? sortButton.width + parent.spacing : 0)
                label: stickers.editMode ? Tr.csmEmojiGroups : Tr.csmUploadEmojis
                glyph: stickers.editMode ? 0 : 0xF233
                enabled: stickers.editMode ? stickers.selection.length > 0 : !stickers.busy
                pressHandler: () => { if (stickers.editMode) page.showGroupsSheet(); else stickers.pickAndUpload() }
            }
        }
    }

    function showGroupsSheet() {
        return DialogHost.showSheet({ child: groupsBody, title: Tr.csmEmojiGroups,
                                      backgroundColor: Theme.tokens.colors.background02,
                                      sheetOptions: { bottomBar: createGroupBar, bottomBarHeight: 72 } })
    }
    function showCreateGroupSheet() {
        page.newGroupName = ""
        return DialogHost.showSheet({ child: newGroupBody, title: Tr.csmCreateGroupTitle,
                                      backgroundColor: Theme.tokens.colors.background02,
                                      sheetOptions: { trailing: newGroupSave } })
    }
    function showSortActions() {
        const result = ChoiceSheets.showActionSheet({ items: [{ title: Tr.csmGroupSorting, value: "groups" },
                                                              { title: Tr.csmEmojiSorting, value: "stickers" }],
                                                      showCancel: true })
        result.finished.connect(function() { if (result.hasValue) stickers.openSort(result.value) })
    }

    Component {
        id: groupsBody
        StickerGroupsSheet {
            groups: stickers.groupChoices()
            onJoin: (groupId, from) => {
                const refused = stickers.joinGroup(groupId)
                if (refused.length > 0) Toast.warning(refused)
                else DialogHost.popRoute(from)
            }
        }
    }
    Component {
        id: createGroupBar
        Item {
            width: parent ? parent.width : 360
            height: 72
            AppFilledButton {
                id: create
                objectName: "stickerCreateGroup"
                x: 16
                width: parent.width - 32
                anchors.verticalCenter: parent.verticalCenter
                label: Tr.csmCreateGroup
                pressHandler: () => {
                    const refused = stickers.checkNewGroup()
                    if (refused.length > 0) { Toast.warning(refused); return }
                    DialogHost.popRoute(create)
                    Qt.callLater(page.showCreateGroupSheet)
                }
            }
        }
    }
    Component {
        id: newGroupBody
        Item {
            width: parent ? parent.width : 360
            height: 72
            Rectangle {
                anchors { fill: parent; margins: 12 }
                radius: 8
                color: Theme.tokens.colors.fill01
                TextInput {
                    id: nameInput
                    objectName: "stickerNewGroupName"
                    anchors { fill: parent; leftMargin: 12; rightMargin: 12 }
                    verticalAlignment: TextInput.AlignVCenter
                    color: Theme.tokens.colors.text01
                    font.pixelSize: 14
                    focus: true
                    onTextEdited: page.newGroupName = text
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: nameInput.text.length === 0
                        text: Tr.csmGroupNameHint
                        color: Theme.tokens.colors.text03
                        font.pixelSize: 14
                    }
                }
            }
        }
    }
    Component {
        id: newGroupSave
        AppTextButton {
            id: save
            objectName: "stickerNewGroupSave"
            label: Tr.csmSave
            pressHandler: () => {
                const refused = stickers.createGroup(page.newGroupName)
                if (refused.length > 0) Toast.error(refused)
                else DialogHost.popRoute(save)
            }
        }
    }
}
