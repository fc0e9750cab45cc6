import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.InvitationPage
import Korvella.InvitationPageTest

Item {
    id: root
    width: 420
    height: 760

    Component {
        id: pageComponent
        InvitationQrCodePage { width: root.width; height: root.height }
    }

    KorvellaTestCase {
        name: "InvitationQrCodePage"
        when: windowShown

        function make(code) {
            InviteTest.reset()
            const p = createTemporaryObject(pageComponent, root, { code: code })
            verify(p)
            return p
        }
        function save(item, name, file) {
            const path = file || InviteTest.path(name)
            let done = false
            item.grabToImage((r) => { done = r.saveToFile(path) })
            tryVerify(() => done, 10000)
            return path
        }

        function test_theCodeIsTheLinkWhateverTheInformation_data() {
            return [ { tag: "community", code: "countCode", title: "Community QR Code", name: "Demo Open House",
                       count: "1,234", after: " Members" },
                     { tag: "no member count", code: "openCode", title: "Community QR Code", count: "0", after: " Members" },
                     { tag: "group and community", code: "groupCode", title: "Community QR Code", count: "0", after: " Members" },
                     { tag: "group", code: "hikersCode", title: "Group Chat QR Code" },
                     { tag: "refused", code: "gone", title: "" } ]
        }
        function test_theCodeIsTheLinkWhateverTheInformation(data) {
            const p = make(data.code)
            tryVerify(() => p.capture !== null, 10000)
            if (data.title !== "") tryCompare(p.model, "title", data.title, 10000)
            compare(p.model.title, data.title)
            verify(findChild(p, "invitationQrAvatar").visible === !!data.count)
            if (data.count) {
                compare(findChild(p, "invitationQrName").text, data.name || "Demo Open House")
                compare(findChild(p, "invitationQrCount").text, data.count)
                compare(p.model.membersAfter, data.after)
            }
            tryVerify(() => InviteTest.decodeQr(save(p.capture, "", InviteTest.tempPath("qr_" + data.code + ".png"))) === InviteTest.link(data.code), 10000)
        }

        function test_zScreenshot() {
            const p = make("countCode")
            tryCompare(p.model, "title", "Community QR Code", 10000)
            save(p, "invitation_qr_page.png")
        }
    }
}
