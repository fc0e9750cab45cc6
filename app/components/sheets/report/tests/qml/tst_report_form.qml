import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Router
import Korvella.Components
import Korvella.ReportTest

Item {
    id: root
    width: 900
    height: 800

    Rectangle { anchors.fill: parent; color: Theme.tokens.colors.background01 }
    RouterView { id: routes; anchors.fill: parent; host: ReportTest.routerHost }

    Component { id: communityMenusComponent; CommunityMenus {} }

    KorvellaTestCase {
        id: testCase
        name: "ReportForm"
        when: windowShown

        function init() {
            verify(UiHost.install(root.Window.window))
            ReportTest.script("")
            ReportTest.failUploads(false)
        }
        function cleanup() {
            const page = findChild(routes, "reportForm")
            if (page) DialogHost.popRoute(page)
            tryVerify(() => findChild(routes, "reportForm") === null, 10000)
        }
        function save(item, name) {
            let saved = false
            let ok = false
            item.grabToImage(function(r) { ok = r.saveToFile(ReportTest.path(name)); saved = true })
            tryVerify(() => saved, 10000)
            verify(ok, name)
        }
        function openForm(open) {
            open()
            tryVerify(() => findChild(routes, "reportForm") !== null, 10000)
            const page = findChild(routes, "reportForm")
            tryVerify(() => page.form.reasonsState === "ready", 10000)
            return page
        }
        function tapReason(page, id) {
            const chip = findChild(page, "reportReason_" + id)
            verify(chip, "reason chip " + id)
            // The dialog may still be sliding in and the chips still flowing: press where the chip comes to rest.
            let last = null
            tryVerify(() => {
                const at = chip.mapToItem(null, 0, 0)
                const still = last !== null && at.x === last.x && at.y === last.y && chip.width > 0
                last = at
                return still
            }, 10000)
            mouseClick(chip)
        }
        function toastText() {
            return Toast.current ? (findChild(Toast.current, "toastText") || Toast.current).text : ""
        }

        function test_a_messageReportFromTheMenuReachesTheService() {
            const before = ReportTest.reports().length
            const page = openForm(() => ReportTest.reportMessage("buy cheap coins"))
            compare(findChild(page, "reportPreviewText").text, "buy cheap coins")
            compare(findChild(page, "reportPreviewAuthor").text, "Seven")
            const button = findChild(page, "reportButton")
            verify(!button.enabled, "no reason yet")
            tapReason(page, 2)
            tapReason(page, 2)  // tapping the chosen reason keeps it
            compare(page.form.selectedReasonId, 2)
            verify(button.enabled)
            page.form.description = "looks like spam"
            page.form.addPicked([ReportTest.picture("red", "#d03030"), ReportTest.picture("green", "#30d050"),
                                 ReportTest.picture("blue", "#3050d0")])
            page.form.removeImage(1)
            page.form.moveImage(1, 0)
            waitForRendering(page)
            save(root, "report_form.png")
            mouseClick(button)
            verify(button.loading, "the button spins while the images upload and the report is sent")
            tryVerify(() => findChild(routes, "reportForm") === null, 10000)
            const sent = ReportTest.reports()
            compare(sent.length, before + 1)
            const body = JSON.parse(sent[sent.length - 1])
            compare(body.reason_id, 2)
            compare(body.target_type, 3)
            compare(body.target_id, "1234567890123456789")
            compare(body.target_user_id, "7")
            compare(body.channel_id, "70")
            verify(body.community_id === undefined, "a direct-message context sends no community")
            const content = JSON.parse(body.content)
            compare(content.report_content, "looks like spam")
            compare(content.message.content, "buy cheap coins")
            compare(body.attachments.length, 2)
            // The removed image is gone and the moved one went first.
            compare(ReportTest.colorOf(body.attachments[0]), "#3050d0")
            compare(ReportTest.colorOf(body.attachments[1]), "#d03030")
            compare(ReportTest.uploads(), 2)
        }

        function test_b_aRefusalKeepsTheFormAndASuccessStartsTheNextOneEmpty() {
            ReportTest.script("refuse")
            const reasonsBefore = ReportTest.reasonRequests()
            let page = openForm(() => ReportTest.reportUnknownUser("8"))
            compare(page.form.title, "Report The App")
            tapReason(page, 1)
            page.form.description = "bad bot"
            mouseClick(findChild(page, "reportButton"))
            tryVerify(() => !page.form.submitting, 10000)
            verify(findChild(routes, "reportForm") !== null, "the form stays open")
            compare(ReportTest.refusals().slice(-1)[0], "Already reported", "the service's message is shown")
            compare(page.form.description, "bad bot")
            compare(page.form.selectedReasonId, 1)
            let body = JSON.parse(ReportTest.reports().slice(-1)[0])
            compare(body.target_type, 8)
            compare(body.target_id, "8")

            ReportTest.script("")
            mouseClick(findChild(page, "reportButton"))
            tryVerify(() => findChild(routes, "reportForm") === null, 10000)
            compare(toastText(), "Submitted successfully")

            page = openForm(() => ReportTest.reportUnknownUser("8"))
            compare(page.form.description, "")
            verify(!page.form.hasReason)
            compare(ReportTest.reasonRequests(), reasonsBefore + 2, "reasons load again for each opening")
        }

        function test_c_anUnknownUserIsReportedAsAUser() {
            const page = openForm(() => ReportTest.reportUnknownUser("99"))
            compare(page.form.title, "Report User")
            tapReason(page, 1)
            mouseClick(findChild(page, "reportButton"))
            tryVerify(() => findChild(routes, "reportForm") === null, 10000)
            const body = JSON.parse(ReportTest.reports().slice(-1)[0])
            compare(body.target_type, 2)
            compare(body.target_id, "99")
            compare(body.content, "")
        }

        function test_d_anUploadFailureEndsSubmittingAndKeepsEverything() {
            const before = ReportTest.reports().length
            const page = openForm(() => ReportTest.reportUnknownUser("7"))
            tapReason(page, 1)
            page.form.addPicked([ReportTest.picture("green", "#30d050")])
            ReportTest.failUploads(true)
            mouseClick(findChild(page, "reportButton"))
            tryVerify(() => !page.form.submitting, 10000)
            compare(ReportTest.reports().length, before, "nothing is reported")
            compare(page.form.images.length, 1)
            compare(page.form.selectedReasonId, 1)
            verify(toastText().length > 0, "the failure is told")
        }

        function test_e_reasonsThatCannotLoadOfferReload() {
            ReportTest.script("noReasons")
            ReportTest.reportUnknownUser("7")
            tryVerify(() => findChild(routes, "reportForm") !== null, 10000)
            const page = findChild(routes, "reportForm")
            tryVerify(() => page.form.reasonsState === "failed", 10000)
            verify(findChild(page, "reportReasonsFailed").visible)
            ReportTest.script("")
            mouseClick(findChild(page, "reportReasonsReload"))
            tryVerify(() => page.form.reasonsState === "ready", 10000)
        }

        function test_f_nineImagesHideTheAddTileAndTheLinksOpenTheSite() {
            const page = openForm(() => ReportTest.reportUnknownUser("7"))
            const files = []
            for (let i = 0; i < 7; ++i) files.push(ReportTest.picture("p" + i, "#808080"))
            page.form.addPicked(files)
            verify(findChild(page, "mediaAdd").visible)
            page.form.addPicked(["a", "b", "c"].map(n => ReportTest.picture(n, "#a0a0a0")))
            compare(page.form.images.length, 9)
            verify(!findChild(page, "mediaAdd").visible)
            page.form.openAgreement()
            page.form.openPrivacy()
            const opened = ReportTest.opened()
            verify(opened[opened.length - 2].endsWith("/docs/agreement"))
            verify(opened[opened.length - 1].endsWith("/docs/privacy"))
        }

        function test_g_theCommunitySheetOpensTheCommunityReport() {
            // The sheet draws a community the client holds.
            ReportTest.putCommunity("c1", 0, "Community c1")
            tryVerify(() => ReportTest.hasCommunity("c1"), 10000)
            DialogHost.showDialogRoute({
                childSource: "qrc:/qt-project.org/imports/Korvella/Components/CommunityMenuSheet.qml",
                childProperties: { communityId: "c1" }, title: { title: "Community" } })
            tryVerify(() => findChild(routes, "communityMenuSheet") !== null, 10000)
            const sheet = findChild(routes, "communityMenuSheet")
            verify(!findChild(sheet, "communityOperationLines").visible, "no managing permission: no buttons")
            verify(findChild(sheet, "communityMenuItem_8") !== null, "the direct-message switch")
            waitForRendering(sheet)
            save(root, "community_menu_sheet.png")
            mouseClick(findChild(sheet, "communityMenuItem_9"))
            tryVerify(() => findChild(routes, "communityMenuSheet") === null, 10000)
            tryVerify(() => findChild(routes, "reportForm") !== null, 10000)
            const page = findChild(routes, "reportForm")
            compare(page.form.title, "Report Community")
            tryVerify(() => page.form.reasonsState === "ready", 10000)
            tapReason(page, 1)
            mouseClick(findChild(page, "reportButton"))
            tryVerify(() => findChild(routes, "reportForm") === null, 10000)
            const body = JSON.parse(ReportTest.reports().slice(-1)[0])
            compare(body.target_type, 1)
            compare(body.target_id, "c1")
            compare(body.community_id, "c1")
        }

        function test_h_anAnswerShowsThreeOfFivePicturesAndOpensTheGalleryAtTheTapped() {
            const page = openForm(() => ReportTest.reportAnswer(5, false))
            compare(page.form.title, "Report Answer")
            tryVerify(() => findChild(page, "reportAnswerThumb_2") !== null, 10000)
            verify(findChild(page, "reportAnswerThumb_3") === null)
            const third = findChild(page, "reportAnswerThumb_2")
            compare(findChild(third, "reportAnswerMore").text, "+2")
            waitForRendering(page)
            save(root, "report_answer.png")
            mouseClick(third)
            compare(ReportTest.galleries().slice(-1)[0], "2/5")
            tapReason(page, 1)
            mouseClick(findChild(page, "reportButton"))
            tryVerify(() => findChild(routes, "reportForm") === null, 10000)
            const body = JSON.parse(ReportTest.reports().slice(-1)[0])
            compare([body.target_type, body.target_id, body.target_user_id, body.channel_id, body.community_id],
                    [6, "a1", "7", "q1ch", "c1"])
        }

        function test_i_aPictureOfAnAnswerBeingSentOpensNothing() {
            const before = ReportTest.galleries().length
            const page = openForm(() => ReportTest.reportAnswer(2, true))
            tryVerify(() => findChild(page, "reportAnswerThumb_1") !== null, 10000)
            verify(findChild(findChild(page, "reportAnswerThumb_1"), "reportAnswerMore").visible === false)
            mouseClick(findChild(page, "reportAnswerThumb_1"))
            compare(ReportTest.galleries().length, before)
        }
            function test_j_editingTheProfileOfAPrivateCommunityOnlyWarns() {
            ReportTest.putCommunity("cp", 3)
            ReportTest.putCommunity("co", 0)
            tryVerify(() => ReportTest.hasCommunity("cp") && ReportTest.hasCommunity("co"), 10000)
            const menus = createTemporaryObject(communityMenusComponent, root)
            const screens = []
            let closed = 0
            menus.screenRequested.connect((what, id) => screens.push(what + ":" + id))
            menus.closeRequested.connect(() => ++closed)
            menus.communityId = "cp"
            menus.run(7)  // "Edit Community User Profile"
            tryVerify(() => toastText() === "This community has enabled privacy mode", 10000)
            compare(screens, [], "nothing opens")
            compare(closed, 0, "the sheet stays")
            menus.communityId = "co"
            menus.run(7)
            compare(screens, ["editCommunityProfile:co"])
            compare(closed, 1)
        }
    }
}
