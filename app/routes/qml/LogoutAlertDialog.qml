// The dialog that tells a user why they were signed out: the warning mark, the title (none for a banned
// account), the message and its buttons. Its barrier is inert; only a button closes it.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.Routes

Item {
    id: host
    objectName: "logoutAlertDialog"
    implicitWidth: dialog.implicitWidth
    implicitHeight: dialog.implicitHeight

    // The page this screen is shown in, found up the tree: its location and its router.
    function routePage() {
        for (let p = host.parent; p; p = p.parent)
            if (p.objectName && p.objectName.indexOf("page_") === 0) return p
        return null
    }
    LogoutAlertModel { id: alert }
    Component.onCompleted: {
        const page = routePage()
        if (page) alert.location = page.location
    }

    // Closes through the router view this page is in; the button row's own close then finds the page gone.
    function close(result, next) {
        const page = routePage()
        const router = page && page.parent ? page.parent.host : null
        if (!router) return
        router.popPage(page.pageKey, result)
        if (next && next.length > 0) router.push(next)
    }

    GeneralDialog {
        id: dialog
        anchors.fill: parent
        cardWidth: 420
        maxHeight: 660
        padding: ({ left: 24, top: 28, right: 24, bottom: 24 })
        showDialogClose: false
        title: ({
            titleView: warningAndTitle,
            subtitle: alert.message,
            subtitleMaxLines: 12,
            padding: { left: 0, top: 0, right: 0, bottom: 0 }
        })
        button: alert.banned
            ? { type: alert.buttonType, okText: alert.okText, cancelText: alert.cancelText,
                onOk: function() { host.close(true, alert.appealLocation) },
                onCancel: function() { host.close(false) } }
            : { type: "oneOk", okText: alert.okText, onOk: function() { host.close(true) } }
    }
    Component {
        id: warningAndTitle
        Column {
            objectName: "logoutAlertTitle"
            spacing: 8
            KvlIcon {
                objectName: "logoutAlertWarning"
                anchors.horizontalCenter: parent.horizontalCenter
                codePoint: 0xf224
                size: 108
                width: 108
                height: 108
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                color: Theme.tokens.colors.redPrimary
            }
            Text {
                objectName: "logoutAlertTitleText"
                visible: alert.title.length > 0
                width: parent.width
                text: alert.title
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font.pixelSize: 18
                font.weight: Font.DemiBold
                color: Theme.tokens.colors.text01
            }
        }
    }
}
