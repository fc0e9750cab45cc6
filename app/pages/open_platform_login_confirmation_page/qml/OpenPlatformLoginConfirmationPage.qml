// A web site asks to sign in with this account after its QR code was scanned: loading, then the confirmation
// (with its detail view), the success or the error card, over the decorative page background.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.OpenPlatformLogin

Item {
    id: page
    objectName: "openPlatformLoginPage"
    property string qrcodeId
    property string siteName
    readonly property alias login: login
    implicitWidth: 390
    implicitHeight: 760
    signal closed()

    function routePage() {
        for (let p = page.parent; p; p = p.parent)
            if (p.objectName && p.objectName.indexOf("page_") === 0) return p
        return null
    }
    function close() {
        if (routePage()) DialogHost.popRoute(page)
        else page.closed()
    }

    OpenPlatformLoginConfirmation {
        id: login
        qrcodeId: page.qrcodeId
        siteName: page.siteName
        onCloseRequested: page.close()
    }
    Component.onCompleted: {
        const p = routePage()
        if (p) login.pageKey = p.pageKey
        login.start()
    }

    NewKvlPageBackground { anchors.fill: parent }

    Text {
        id: header
        objectName: "openPlatformLoginTitle"
        anchors { top: parent.top; horizontalCenter: parent.horizontalCenter }
        height: 56
        verticalAlignment: Text.AlignVCenter
        text: Tr.openPlatformLoginTitle
        color: Theme.tokens.colors.text01
        font.pixelSize: 17
        font.weight: Font.DemiBold
    }

    Item {
        id: area
        anchors { fill: parent; topMargin: header.height }

        LoadingIndicator {
            objectName: "openPlatformLoginLoading"
            visible: login.view === "loading"
            anchors.centerIn: parent
            size: 36
        }

        KvlShadowBox {
            id: card
            objectName: "openPlatformLoginCard"
            visible: login.view === "confirmation" || login.view === "detail"
            anchors { left: parent.left; right: parent.right; margins: 16; verticalCenter: parent.verticalCenter }
            height: 538
            radius: 16
            color: Theme.tokens.colors.fill04
            shadow: Theme.tokens.effects.shadowCard

            ConfirmationView {
                anchors { fill: parent; margins: 24 }
                visible: login.view === "confirmation"
            }
            DetailView {
                anchors { fill: parent; margins: 24 }
                visible: login.view === "detail"
            }
        }

        ResultCard {
            objectName: "openPlatformLoginSuccess"
            visible: login.view === "success"
            anchors { left: parent.left; right: parent.right; margins: 37; verticalCenter: parent.verticalCenter }
            radius: 16
            success: true
            title: Tr.openPlatformLoginSuccess
            text: Tr.openPlatformLoginSuccessText
        }

        ResultCard {
            objectName: "openPlatformLoginError"
            visible: login.view === "error"
            anchors { left: parent.left; right: parent.right; margins: 38; verticalCenter: parent.verticalCenter }
            radius: 12
            success: false
            title: login.errorTitle
            text: login.errorText
        }
    }

    component ConfirmationView: Column {
        spacing: 0
        KvlIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            // The icon font has no site glyph of its own; the permissions glyph stands for the request.
            codePoint: 0xF1A1
            size: 120
            color: Theme.tokens.colors.icon07
        }
        Text {
            objectName: "openPlatformLoginSite"
            width: parent.width
            topPadding: 12
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: login.siteName
            color: Theme.tokens.colors.text02
            font.pixelSize: 20
            font.weight: Font.DemiBold
        }
        Text {
            width: parent.width
            topPadding: 8
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: Tr.openPlatformLoginRequest
            color: Theme.tokens.colors.text03
            font.pixelSize: 14
        }
        MouseArea {
            objectName: "openPlatformLoginDetails"
            anchors.horizontalCenter: parent.horizontalCenter
            width: detailsRow.implicitWidth
            height: detailsRow.implicitHeight + 1
            cursorShape: Qt.PointingHandCursor
            onClicked: login.showDetail()
            Row {
                id: detailsRow
                y: 1
                spacing: 2
                Text { text: Tr.openPlatformLoginDetails; color: Theme.tokens.colors.bluePrimary; font.pixelSize: 14 }
                KvlIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    codePoint: 0xF232
                    size: 16
                    color: Theme.tokens.colors.bluePrimary
                }
            }
        }
        Item {
            width: parent.width
            height: 56
            Rectangle { anchors.verticalCenter: parent.verticalCenter; width: parent.width; height: 0.5; color: Theme.tokens.colors.border05 }
        }
        Text {
            text: Tr.openPlatformLoginAccount
            color: Theme.tokens.colors.text03
            font.pixelSize: 14
            font.weight: Font.DemiBold
        }
        Row {
            topPadding: 12
            spacing: 8
            RealtimeAvatar { userId: login.userId; size: 32; showUserInfoOnTap: false }
            RealtimeNickname {
                anchors.verticalCenter: parent.verticalCenter
                userId: login.userId
                showUserInfoOnTap: false
            }
        }
        Item {
            width: parent.width
            height: Math.max(0, card.height - 48 - y - bottomBlock.implicitHeight)
        }
        Column {
            id: bottomBlock
            width: parent.width
            spacing: 12
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: Tr.openPlatformLoginReminder
                color: Theme.tokens.colors.redPrimary
                font.pixelSize: 12
            }
            AppFilledButton {
                objectName: "openPlatformLoginAgree"
                width: parent.width
                label: Tr.openPlatformLoginAgree
                loading: login.busy
                pressHandler: () => login.agree()
            }
            AppOutlinedButton {
                objectName: "openPlatformLoginCancel"
                width: parent.width
                label: Tr.openPlatformLoginCancel
                pressHandler: () => login.cancel()
            }
        }
    }

    component DetailView: Column {
        spacing: 12
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: Tr.openPlatformLoginDetails
            color: Theme.tokens.colors.text01
            font.pixelSize: 20
            font.weight: Font.DemiBold
        }
        Text { text: Tr.openPlatformLoginManagement; color: Theme.tokens.colors.text01; font.pixelSize: 16; font.weight: Font.DemiBold }
        Text {
            width: parent.width
            wrapMode: Text.Wrap
            text: Tr.openPlatformLoginManagementText
            color: Theme.tokens.colors.text03
            font.pixelSize: 14
        }
        Text { text: Tr.openPlatformLoginAppInformation; color: Theme.tokens.colors.text01; font.pixelSize: 16; font.weight: Font.DemiBold }
        Row {
            spacing: 8
            Text { text: Tr.openPlatformLoginAppName + ":"; color: Theme.tokens.colors.text03; font.pixelSize: 14 }
            Text {
                objectName: "openPlatformLoginDetailSite"
                textFormat: Text.PlainText
                text: login.siteName
                color: Theme.tokens.colors.text01
                font.pixelSize: 14
            }
        }
        Row {
            spacing: 8
            Text { text: Tr.openPlatformLoginAppType + ":"; color: Theme.tokens.colors.text03; font.pixelSize: 14 }
            Text { text: Tr.openPlatformLoginWebApp; color: Theme.tokens.colors.text01; font.pixelSize: 14 }
        }
        Item { width: parent.width; height: Math.max(0, 538 - 48 - y - back.height) }
        AppOutlinedButton {
            id: back
            objectName: "openPlatformLoginBack"
            width: parent.width
            label: Tr.openPlatformLoginBack
            pressHandler: () => login.showConfirmation()
        }
    }

    // The success and error cards: a badge half above the card, the title, the text and "OK".
    component ResultCard: KvlShadowBox {
        id: result
        property bool success
        property string title
        property string text
        color: Theme.tokens.colors.fill04
        shadow: Theme.tokens.effects.shadowCard
        // The error card is 300 high unless its text needs more.
        readonly property real neededHeight: resultColumn.anchors.topMargin + resultColumn.implicitHeight + 24 + okButton.height + 24
        height: success ? neededHeight : Math.max(300, neededHeight)

        DialogBackground { anchors.fill: parent }

        Rectangle {
            visible: result.success
            width: 88; height: 88; radius: 44
            anchors { horizontalCenter: parent.horizontalCenter; verticalCenter: parent.top }
            color: Qt.rgba(Theme.tokens.colors.primary01.r, Theme.tokens.colors.primary01.g, Theme.tokens.colors.primary01.b, 0.1)
            Rectangle {
                anchors.centerIn: parent
                width: 62; height: 62; radius: 31
                color: Theme.tokens.colors.primary03
                KvlIcon { anchors.centerIn: parent; codePoint: 0xF21F; size: 40; color: "white" }
            }
        }
        Image {
            visible: !result.success
            width: 88; height: 88
            anchors { horizontalCenter: parent.horizontalCenter; verticalCenter: parent.top }
            source: "assets/svg/Avatar.svg"
            sourceSize: Qt.size(88, 88)
        }
        Column {
            id: resultColumn
            anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: 56; margins: 24 }
            spacing: 12
            Text {
                objectName: "openPlatformLoginResultTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: result.title
                color: Theme.tokens.colors.text01
                font.pixelSize: 24
                font.weight: Font.DemiBold
            }
            Text {
                objectName: "openPlatformLoginResultText"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: result.text
                color: Theme.tokens.colors.text01
                font.pixelSize: 16
            }
        }
        AppFilledButton {
            id: okButton
            objectName: result.success ? "openPlatformLoginSuccessOk" : "openPlatformLoginErrorOk"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 24 }
            label: Tr.openPlatformLoginOk
            pressHandler: () => page.close()
        }
    }
}
