// "Asset Card": whether others see the user's collectibles, from which wallets, the four on the profile card
// and which one is the avatar. Every decision and request is the state object's.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Web3Wallet

Rectangle {
    id: page
    objectName: "nftAssetManagementPage"
    color: Theme.tokens.colors.background01
    readonly property var colors: Theme.tokens.colors
    NftAssetManagement { id: card }
    Timer { interval: 0; running: true; onTriggered: card.start() }

    function leave() {
        if (!card.editable) { DialogHost.popRoute(page); return }
        const result = DialogHost.showConfirmationRoute({ subtitle: Tr.w3NftUnsavedExit, showCancel: true,
                                                          barrierDismissible: true })
        result.finished.connect(() => { if (result.hasValue && result.value === true) DialogHost.popRoute(page) })
    }
    function chooseWallets() {
        const options = card.walletOptions()
        if (options.length === 0)
            return DialogHost.showSheet({ child: noWallets, title: Tr.w3NftSelectWallet })
        const result = ChoiceSheets.showMultiChoiceSheet({ items: options, selected: card.enabledWalletIds(),
                                                           title: Tr.w3NftSelectWallet, trailing: true,
                                                           saveAction: Tr.w3NftSave })
        result.finished.connect(() => { if (result.hasValue) card.chooseWallets(result.value) })
        return result
    }
    function chooseFilter() {
        const result = ChoiceSheets.showSingleChoiceSheet({
            items: [{ title: Tr.w3NftFilterAll, value: "all" }, { title: Tr.w3NftFilterImage, value: "image" }],
            selected: card.filter, title: Tr.w3NftFilterTitle, trailing: true, useCheckIcon: true,
            saveAction: Tr.w3NftFilterDone, fitHeight: true })
        result.finished.connect(() => { if (result.hasValue) card.chooseFilter(result.value) })
        return result
    }

    Rectangle {
        id: bar
        width: parent.width
        height: Theme.controls.appBarToolbarHeight
        color: Theme.controls.appBarBackground
        AppTextButton {
            objectName: "backButton"
            width: Theme.controls.appBarLeadingWidth
            anchors.verticalCenter: parent.verticalCenter
            label: "‹"
            pressHandler: () => page.leave()
        }
        Text {
            anchors.centerIn: parent
            text: Tr.w3AssetCard
            font.family: Theme.controls.fontFamily
            font.pixelSize: 16
            font.weight: Font.DemiBold
            color: page.colors.text01
        }
        AppTextButton {
            objectName: "assetCardSave"
            visible: card.editable
            enabled: card.dirty
            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
            label: Tr.w3NftSave
            pressHandler: () => card.save()
        }
    }

    ListView {
        id: list
        objectName: "assetCardList"
        anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        clip: true
        model: card.nftList
        onAtYEndChanged: if (atYEnd && card.hasMore && !card.loading && count > 0) card.loadMore()
        onDragEnded: if (contentY < -60) card.refresh()
        header: Column {
            id: head
            x: Math.max(16, (list.width - 640) / 2)
            width: Math.min(640, list.width - 32)
            topPadding: 16
            spacing: 16
            FormSection {
                width: parent.width
                SwitchListItem {
                    objectName: "assetCardDisplaySwitch"
                    width: parent ? parent.width : 0
                    title: Tr.w3NftAllowDisplay
                    subtitle: Tr.w3NftAllowDisplayHint
                    maxLines: 2
                    value: card.cardShow
                    changeHandler: function(on) { return card.saveShowSetting(on) }
                }
                ListItemWithChevron {
                    objectName: "assetCardWallets"
                    width: parent ? parent.width : 0
                    title: Tr.w3NftChooseWallets
                    tapHandler: () => page.chooseWallets()
                }
            }
            Rectangle {
                objectName: "assetCardSection"
                visible: card.cardShow
                width: parent.width
                height: visible ? cardColumn.implicitHeight + 32 : 0
                radius: 12
                color: page.colors.background03
                Column {
                    id: cardColumn
                    x: 16; y: 16
                    width: parent.width - 32
                    spacing: 12
                    Item {
                        width: parent.width
                        height: 22
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: Tr.w3NftCardSettings
                            font.family: Theme.controls.fontFamily
                            font.pixelSize: 15
                            font.weight: Font.DemiBold
                            color: page.colors.text01
                        }
                        Text {
                            objectName: "assetCardEditToggle"
                            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                            text: card.editable ? Tr.w3NftCancelEdit : Tr.w3NftEditCard
                            font.family: Theme.controls.fontFamily
                            font.pixelSize: 14
                            color: page.colors.primary01
                            TapHandler { cursorShape: Qt.PointingHandCursor; onTapped: card.toggleEdit() }
                        }
                    }
                    Row {
                        id: slots
                        visible: card.cardCount > 0
                        width: parent.width
                        spacing: 8
                        readonly property real side: (width - 24) / 4
                        Repeater {
                            model: 4
                            Item {
                                id: slot
                                required property int index
                                readonly property var entry: index < card.cards.length ? card.cards[index] : null
                                readonly property bool filled: entry !== null && entry.image !== ""
                                objectName: "assetCardSlot_" + index
                                width: slots.side
                                height: slots.side
                                Rectangle {
                                    anchors.fill: parent
                                    visible: !slot.filled
                                    radius: 4
                                    color: page.colors.fill01
                                    border.width: 0.5
                                    border.color: page.colors.line03
                                    KvlIcon { anchors.centerIn: parent; codePoint: 0xF1E2; size: 24; color: page.colors.icon03 }
                                }
                                NftImage {
                                    anchors.fill: parent
                                    visible: slot.filled
                                    url: slot.filled ? slot.entry.image : ""
                                    radius: 4
                                    placeholderSize: "medium"
                                }
                                AppIconButton {
                                    objectName: "assetCardRemove_" + slot.index
                                    visible: card.editable && slot.filled
                                    anchors { right: parent.right; top: parent.top; margins: 4 }
                                    width: 20; height: 20
                                    glyph: 0xF1A6
                                    tapHandler: () => card.removeCard(slot.index)
                                }
                            }
                        }
                    }
                    Column {
                        visible: card.cardCount === 0
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 4
                        KvlIcon { anchors.horizontalCenter: parent.horizontalCenter; codePoint: 0xF1E2; size: 24; color: page.colors.icon03 }
                        Text {
                            objectName: "assetCardNoCards"
                            text: Tr.w3NftNoCards
                            font.family: Theme.controls.fontFamily
                            font.pixelSize: 13
                            color: page.colors.text03
                        }
                    }
                }
            }
            Item {
                width: parent.width
                height: 28
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: Tr.w3NftOnDisplay
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    color: page.colors.text01
                }
                Row {
                    objectName: "assetCardFilter"
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    spacing: 4
                    Text {
                        text: Tr.w3NftFilter
                        elide: Text.ElideRight
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 14
                        color: page.colors.text02
                    }
                    KvlIcon { anchors.verticalCenter: parent.verticalCenter; codePoint: 0xF28F; size: 16; color: page.colors.icon03 }
                    TapHandler { cursorShape: Qt.PointingHandCursor; onTapped: page.chooseFilter() }
                }
            }
            EmptyView {
                objectName: "assetCardEmpty"
                visible: card.listEmpty && !card.loading
                width: parent.width
                height: visible ? 260 : 0
                size: "large"
                illustration: "Alone_Channel"
                text: Tr.w3NftCardEmpty
            }
            LoadingIndicator {
                visible: card.loading && card.listEmpty
                anchors.horizontalCenter: parent.horizontalCenter
                size: 24
            }
        }
        delegate: Item {
            id: row
            required property var modelData
            required property int index
            objectName: "assetCardRow_" + index
            x: Math.max(16, (list.width - 640) / 2)
            width: Math.min(640, list.width - 32)
            height: 64
            opacity: modelData.disabled ? 0.6 : 1
            NftImage {
                id: thumb
                x: 0
                anchors.verticalCenter: parent.verticalCenter
                width: 40; height: 40
                url: row.modelData.cloudfrontUrl
                radius: 8
                placeholderSize: "small"
                Rectangle {
                    objectName: "assetCardAvatarBadge"
                    visible: row.modelData.avatar
                    x: parent.width - width / 2 - 4 + 8
                    y: -8
                    width: 22; height: 22; radius: 11
                    color: page.colors.primary01
                    KvlIcon { anchors.centerIn: parent; codePoint: 0xF219; size: 14; color: "white" }
                }
            }
            Column {
                anchors { left: thumb.right; leftMargin: 12; right: action.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
                spacing: 2
                Text {
                    width: parent.width
                    text: row.modelData.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 15
                    color: page.colors.text01
                }
                Text {
                    width: parent.width
                    text: row.modelData.collection
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 12
                    color: page.colors.text03
                }
            }
            Item {
                id: action
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                width: Math.max(added.implicitWidth, add.implicitWidth, unset.implicitWidth, setAvatar.implicitWidth)
                height: 32
                Text {
                    id: added
                    objectName: "assetCardAdded"
                    visible: card.editable && row.modelData.added
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    text: Tr.w3NftAlreadyAdded
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 13
                    color: page.colors.text04
                }
                AppTextButton {
                    id: add
                    objectName: "assetCardAdd"
                    visible: card.editable && !row.modelData.added
                    enabled: row.modelData.cloudfrontUrl !== ""
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    label: Tr.w3NftAdd
                    pressHandler: () => card.addCard(row.index)
                }
                AppFilledButton {
                    id: unset
                    objectName: "assetCardUnset"
                    visible: !card.editable && row.modelData.avatar
                    variant: ButtonStyle.FilledVariant.Dangerous
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    label: Tr.w3NftUnset
                    pressHandler: () => card.unsetAvatar()
                }
                AppTextButton {
                    id: setAvatar
                    objectName: "assetCardSetAvatar"
                    visible: !card.editable && !row.modelData.avatar
                    enabled: !row.modelData.disabled
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    label: Tr.w3NftSetAvatar
                    pressHandler: () => card.setAvatar(row.index)
                }
            }
            Rectangle {
                x: 60 - 16 + 16
                width: parent.width - x
                anchors.bottom: parent.bottom
                height: 0.5
                color: page.colors.line03
            }
        }
    }

    Component {
        id: noWallets
        EmptyView {
            objectName: "assetCardNoWallets"
            width: parent ? parent.width : 360
            height: 280
            size: "large"
            illustration: "Alone_Channel"
            text: ""
        }
    }
}
