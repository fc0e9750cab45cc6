// A token's round icon: its network's for a native coin, else its picture (vector or cached), else the logo
// repository's; the placeholder while a picture loads or when it fails. A badge names the token's chain.
import QtQuick
import Korvella.Design
import Korvella.Web3Wallet

Item {
    id: icon
    property real size: 32
    property string address: ""
    property string thumbnail: ""
    property string blockchain: ""
    property bool showBadge: false
    readonly property var shown: WalletTokens.iconOf(address, thumbnail)
    readonly property bool isNative: !!shown.network
    width: size
    height: size

    BlockchainNetworkAvatar {
        visible: icon.isNative
        icon: icon.shown.network || ""
        size: icon.size
    }
    Rectangle {
        objectName: "tokenPlaceholder"
        visible: !icon.isNative && picture.status !== Image.Ready
        width: icon.size
        height: icon.size
        radius: icon.size / 2
        color: Theme.tokens.colors.fill02
        border.color: Theme.tokens.colors.fill04
        border.width: 1
        KvlIcon {
            anchors.centerIn: parent
            codePoint: 0xF2A6
            size: 16
            color: Theme.tokens.colors.icon03
        }
    }
    Image {
        id: picture
        objectName: "tokenPicture"
        visible: !icon.isNative && status === Image.Ready
        width: icon.size
        height: icon.size
        asynchronous: true
        fillMode: Image.PreserveAspectCrop
        sourceSize: icon.shown.svg ? Qt.size(icon.size * 2, icon.size * 2) : undefined
        source: icon.isNative ? "" : (icon.shown.image || "")
    }
    BlockchainNetworkAvatar {
        visible: icon.showBadge && !icon.isNative && icon.thumbnail.length > 0
        x: icon.size - 13
        y: icon.size - 13
        size: 16
        borderColor: "#FFFFFF"
        borderWidth: 1
        icon: WalletTokens.networkIcon(icon.blockchain)
    }
}
