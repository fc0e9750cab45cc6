// The wallet's home: the wallet's name (opening the wallet list), the network chooser and "Custom tokens",
// the total with "Receive" and "Details", and the "Token" and "NFT" tabs.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Web3Wallet

Rectangle {
    id: page
    objectName: "myAssetsPage"
    color: Theme.tokens.colors.background01
    property int tab: 0
    property var sheetToken: ({})
    WalletAssets { id: assets; home: true }
    // Handed to components whose own `assets` property would shadow the id.
    readonly property WalletAssets homeAssets: assets

    function openWalletList() {
        const result = DialogHost.showSheet({ child: walletList, title: Tr.w3WalletManagement,
                                              sheetOptions: { bottomBar: addWalletBar } })
        result.finished.connect(() => { if (result.hasValue && result.value === 1) assets.armReminder() })
        return result
    }
    function openToken(token) {
        page.sheetToken = token
        return DialogHost.showSheet({ child: tokenSheet })
    }

    Rectangle {
        id: bar
        width: parent.width
        height: Theme.controls.appBarToolbarHeight
        color: Theme.controls.appBarBackground
        AppTextButton {
            id: back
            objectName: "backButton"
            width: Theme.controls.appBarLeadingWidth
            anchors.verticalCenter: parent.verticalCenter
            label: "‹"
            pressHandler: () => DialogHost.popRoute(page)
        }
        Row {
            id: titleRow
            objectName: "walletTitle"
            anchors.centerIn: parent
            spacing: 6
            opacity: assets.loading ? 0.5 : 1
            Behavior on opacity { NumberAnimation { duration: 200 } }
            Text {
                objectName: "walletTitleText"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, bar.width - 2 * Theme.controls.appBarLeadingWidth - 30)
                text: assets.walletName
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: Theme.controls.fontFamily
                font.pixelSize: 16
                font.weight: Font.DemiBold
                color: Theme.tokens.colors.text01
            }
            LoadingIndicator { visible: assets.loading; anchors.verticalCenter: parent.verticalCenter; size: 16 }
            KvlIcon {
                visible: !assets.loading
                anchors.verticalCenter: parent.verticalCenter
                codePoint: 0xF28F
                size: 16
                color: Theme.tokens.colors.icon03
            }
        }
        // A mouse area takes the press: a tap handler would let it reach the pages below as well.
        MouseArea {
            anchors.fill: titleRow
            cursorShape: Qt.PointingHandCursor
            onClicked: page.openWalletList()
        }
        AppIconButton {
            objectName: "collectibleSettingsButton"
            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
            glyph: 0xF2C7
            tapHandler: () => assets.openCollectibleSettings()
        }
    }

    Flickable {
        id: scroller
        objectName: "myAssetsScroller"
        anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        contentHeight: body.implicitHeight + 32
        clip: true
        Column {
            id: body
            x: Math.max(16, (parent.width - 640) / 2)
            y: 8
            width: Math.min(640, parent.width - 32)
            spacing: 12
            Item {
                width: parent.width
                height: 40
                BlockchainNetworkBadge {
                    objectName: "assetsNetworkBadge"
                    anchors.verticalCenter: parent.verticalCenter
                    network: assets.network
                    onSelected: (n) => assets.chooseNetwork(n)
                }
                AppTextButton {
                    objectName: "customTokensButton"
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    label: Tr.w3CustomTokens
                    pressHandler: () => assets.openCustomTokens()
                }
            }
            Rectangle {
                objectName: "assetCard"
                width: parent.width
                height: card.implicitHeight + 32
                radius: 16
                color: Theme.tokens.colors.background03
                Column {
                    id: card
                    y: 16
                    width: parent.width
                    spacing: 8
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: Tr.w3TotalAssets
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 13
                        color: Theme.tokens.colors.text02
                    }
                    Text {
                        objectName: "assetsTotal"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: assets.amountText
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 34
                        font.weight: Font.Bold
                        color: Theme.tokens.colors.text01
                    }
                    WalletTransactionButtonGroup { assets: page.homeAssets }
                }
            }
            CommonTabBar {
                objectName: "assetsTabs"
                width: parent.width
                items: [{ title: "Token", selected: page.tab === 0, onTap: () => page.tab = 0 },
                        { title: "NFT", selected: page.tab === 1, onTap: () => page.tab = 1 }]
            }
            // Keyed by the wallet: a switch starts the tabs afresh.
            Repeater {
                model: assets.walletId.length > 0 ? [assets.walletId] : []
                Loader {
                    width: body.width
                    sourceComponent: page.tab === 0 ? tokenTab : nftTab
                }
            }
        }
    }

    Component {
        id: tokenTab
        WalletTokenDashboard {
            objectName: "assetsTokenList"
            scroller: scroller
            backdrop: page.color
            network: assets.network
            onTokenTap: (token) => page.openToken(token)
        }
    }
    Component {
        id: nftTab
        NftCollectionList {
            objectName: "assetsNftTab"
            growToContent: true
            walletId: assets.walletId
            network: assets.network
            showSendButton: true
        }
    }
    Component {
        id: tokenSheet
        WalletTokenAction { token: page.sheetToken; assets: page.homeAssets }
    }
    Component {
        id: walletList
        Column {
            id: listBody
            objectName: "walletListSheet"
            width: parent ? parent.width : 360
            spacing: 8
            topPadding: 8
            bottomPadding: 8
            Repeater {
                model: assets.wallets
                Rectangle {
                    id: walletCard
                    required property var modelData
                    required property int index
                    objectName: "walletCard_" + modelData.id
                    x: 16
                    width: listBody.width - 32
                    height: 56
                    radius: 12
                    color: Theme.tokens.colors.background03
                    Row {
                        x: 16
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 6
                        Text {
                            width: Math.min(implicitWidth, walletCard.width - 130)
                            text: walletCard.modelData.name
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font.family: Theme.controls.fontFamily
                            font.pixelSize: 15
                            font.weight: Font.DemiBold
                            color: Theme.tokens.colors.text01
                        }
                        KvlIcon {
                            visible: walletCard.modelData.selected
                            anchors.verticalCenter: parent.verticalCenter
                            codePoint: 0xF21F
                            size: 16
                            color: Theme.tokens.colors.primary03
                        }
                    }
                    MouseArea {
                        anchors { left: parent.left; top: parent.top; bottom: parent.bottom; right: arrow.left }
                        onClicked: {
                            const answer = assets.selectWallet(walletCard.modelData.id)
                            DialogHost.popRoute(walletCard, answer === 1 ? 1 : undefined)
                        }
                    }
                    Item {
                        id: arrow
                        objectName: "walletDetailArrow"
                        anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
                        width: 80
                        KvlIcon {
                            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                            codePoint: 0xF1DC
                            size: 16
                            color: Theme.tokens.colors.icon03
                        }
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: {
                                const id = walletCard.modelData.id
                                DialogHost.popRoute(walletCard)
                                assets.openWalletDetail(id)
                            }
                        }
                    }
                }
            }
        }
    }
    Component {
        id: addWalletBar
        Item {
            width: parent ? parent.width : 360
            height: 72
            AppFilledButton {
                objectName: "addNewWalletButton"
                x: 16
                width: parent.width - 32
                anchors.verticalCenter: parent.verticalCenter
                glyph: 0xF1F8
                label: Tr.w3AddNewWallet
                pressHandler: () => {
                    const item = parent
                    DialogHost.popRoute(item, 1)
                    WalletScreens.showImportWalletSheet(false)
                }
            }
        }
    }
}
