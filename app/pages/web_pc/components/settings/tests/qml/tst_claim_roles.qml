import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Shell
import Korvella.Components
import Korvella.ClaimRoles
import Korvella.SettingsDialogTest

// The claim-role screens in the real root shell: the owner's settings page, question editor and ranking, the
// member's banner and answers, on the desktop and in a phone's browser.
Item {
    id: window
    width: 1280
    height: 800

    MyApp {
        id: app
        anchors.fill: parent
        shell: TestShell
    }
    Component { id: bannerComponent; ClaimRolePanel { width: 320 } }

    KorvellaTestCase {
        name: "ClaimRoles"
        when: windowShown

        function find(name, from) {
            const onPage = findChild(from || app, name)
            return onPage !== null || from ? onPage : findChild(UiHost.layer, name)
        }
        function shown(name) {
            let item = null
            tryVerify(function() { item = find(name); return item !== null && item.visible }, 10000, name)
            return item
        }
        // Waits until the item stands still (pages and sheets slide in).
        function atRest(item) {
            let last = null
            tryVerify(function() {
                const p = item.mapToItem(null, 0, 0)
                const still = last !== null && last.x === p.x && last.y === p.y
                last = p
                if (!still) wait(100)
                return still
            }, 10000, "at rest")
        }
        function shoot(name, item) {
            if (item) atRest(item)
            tryVerify(() => !ThemeSwitcher.switching, 10000)
            waitForRendering(app)
            let done = false
            window.Window.window.contentItem.grabToImage(function(r) { done = r.saveToFile(SettingsDialogTest.screenshot(name)) })
            tryVerify(function() { return done }, 10000)
        }
        function settingsPage() {
            SettingsDialogTest.go("/community-settings/claim-roles?community-id=c1")
            const page = shown("claimRolesSettingPage")
            tryVerify(() => page.content.settings.status === "hasMore" && page.content.settings.count === 2, 10000)
            return page
        }
        function typeIn(field, text) {
            const input = findChild(field, "input") || field
            mouseClick(input)
            tryVerify(() => input.activeFocus || field.focused, 10000, "focused")
            for (let i = 0; i < text.length; ++i) keyClick(text[i])
        }
        // The toast the feature showed last.
        function toasted(text) {
            tryVerify(() => Toast.current !== null && Toast.current.text === text, 10000, text)
        }

        function init() {
            // No toast of an earlier test in the screenshots.
            Toast.useManualClock(true)
            Toast.advanceClock(60000)
            tryVerify(() => Toast.current === null, 10000)
            Toast.useManualClock(false)
            SettingsDialogTest.go("/")
            SettingsDialogTest.reset()
            SettingsDialogTest.setOwner("c1", "42")
            SettingsDialogTest.putRoles()
            SettingsDialogTest.seedClaimQuestions()
            ThemeSwitcher.mode = ThemeSwitcher.Light
            window.width = 1280
        }
        function cleanupTestCase() {
            SettingsDialogTest.reset()
            ThemeSwitcher.mode = ThemeSwitcher.Light
            SettingsDialogTest.go("/")
        }

        // The owner's page, a new question in the editor dialog (the type dialog first), and the ranking dialog.
        function test_desktopSettingsEditorAndRanking() {
            const page = settingsPage()
            verify(find("claimRoleAddButton", page).visible && find("claimRoleAddIcon", page).visible === false)
            shoot("claim_role_settings", page)
            ThemeSwitcher.mode = ThemeSwitcher.Dark
            shoot("claim_role_settings_dark")
            ThemeSwitcher.mode = ThemeSwitcher.Light

            mouseClick(find("claimRoleAddButton", page))
            const types = shown("questionTypeDialog")
            mouseClick(find("questionTypeTile_1", types))
            mouseClick(find("questionTypeConfirm", types))
            const editorPage = shown("claimRolesSetQuestionPage")
            const editor = editorPage.editor
            tryVerify(() => editor.multipleChoice && editor.optionCount === 1, 10000)
            verify(!find("setQuestionAppBar", editorPage).visible, "a dialog, not a page")
            verify(find("maxSelectable", editorPage).visible)
            // Only the maximum changed: closing asks nothing.
            editor.addOption()
            typeIn(find("questionTitle", editorPage), "Which corner?")
            tryCompare(editor, "title", "Which corner?", 10000)
            typeIn(find("optionText", find("claimRoleOption_0", editorPage)), "Art")
            tryVerify(() => editor.options[0].content === "Art", 10000)
            editor.setOptionRoles(0, ["helpers"])
            tryVerify(() => find("roleChip_Helpers", editorPage) !== null, 10000)
            shoot("claim_role_editor", editorPage)
            mouseClick(find("setQuestionSave", editorPage))
            toasted("Please refine the setting of the question")
            compare(SettingsDialogTest.requestCount("POST", "/v1/form-items/role"), 0)
            editor.deleteOption(1)
            mouseClick(find("setQuestionSave", editorPage))
            tryVerify(() => find("claimRolesSetQuestionPage") === null, 10000)
            compare(SettingsDialogTest.requests("/v1/form-items/role")[0].body.items[0].sort, 2)
            tryVerify(() => page.content.settings.count === 3, 10000, "reloaded")

            // Editing the multiple-choice question: the maximum alone closes at once; a new title asks "Tips" first.
            page.content.settings.edit(1)
            let edited = shown("claimRolesSetQuestionPage")
            tryVerify(() => edited.editor.isEdit && edited.editor.optionCount === 3, 10000)
            edited.editor.setMaxSelectable(2)
            mouseClick(find("setQuestionClose", edited))
            tryVerify(() => find("claimRolesSetQuestionPage") === null, 10000)
            verify(find("confirmationDialog") === null, "no question")
            page.content.settings.edit(1)
            edited = shown("claimRolesSetQuestionPage")
            tryVerify(() => edited.editor.isEdit, 10000)
            edited.editor.title = "Another title"
            mouseClick(find("setQuestionClose", edited))
            mouseClick(shown("dialogOkButton"))
            tryVerify(() => find("claimRolesSetQuestionPage") === null, 10000, "confirmed: the editor closes")
            compare(SettingsDialogTest.requestCount("PUT", "/v1/form-items/role"), 0)

            mouseClick(find("claimRoleSortButton", page))
            const sortPage = shown("claimRolesSortPage")
            tryVerify(() => sortPage.sorter.questions.length === 3, 10000)
            verify(!find("sortSave", sortPage).enabled)
            sortPage.sorter.move(0, 2)
            tryVerify(() => find("sortSave", sortPage).enabled, 10000)
            shoot("claim_role_ranking", sortPage)
            // The desktop closes a moved ranking without asking.
            mouseClick(find("sortClose", sortPage))
            tryVerify(() => find("claimRolesSortPage") === null, 10000)
            compare(SettingsDialogTest.requestCount("POST", "/v1/form-items/role/sort"), 0)
        }

        // A community with no role an owner may hand out: "Add Role" says so and opens no menu.
        function test_addRoleWithNoAssignableRole() {
            SettingsDialogTest.go("/set_question?community-id=c2&type=radio&max-sort=0")
            const editorPage = shown("claimRolesSetQuestionPage")
            tryVerify(() => editorPage.editor.optionCount === 1, 10000)
            compare(editorPage.editor.assignableRoles.length, 0)
            mouseClick(find("addRoleButton", find("claimRoleOption_0", editorPage)))
            toasted("No Role")
            verify(findChild(UiHost.layer, "checkBoxMenu") === null)
        }

        // The banner of a community that offers its questions, desktop and phone looks in both themes; its tap opens
        // the answer dialog, whose submission hides it.
        function test_bannerAndAnswerDialog() {
            SettingsDialogTest.offerClaimRoles()
            const banner = createTemporaryObject(bannerComponent, app, { communityId: "c2", x: 16, y: 16 })
            tryVerify(() => banner.shown, 10000, "the banner of c2")
            const visitor = createTemporaryObject(bannerComponent, app, { communityId: "c2", visitor: true })
            verify(!visitor.shown, "no banner for a visitor")
            compare(find("claimRoleBanner", banner).border.width, 0)
            shoot("claim_role_banner")
            ThemeSwitcher.mode = ThemeSwitcher.Dark
            shoot("claim_role_banner_dark")
            ThemeSwitcher.mode = ThemeSwitcher.Light

            mouseClick(find("claimRoleBanner", banner))
            const dialog = shown("claimRoleSubmitDialog")
            tryVerify(() => dialog.form.questions.length === 2, 10000)
            mouseClick(find("question_0_option_0", dialog))
            mouseClick(find("question_1_option_2", dialog))
            tryVerify(() => find("claimRoleSubmit", dialog).enabled, 10000)
            shoot("claim_role_answer_dialog", dialog)
            mouseClick(find("claimRoleSubmit", dialog))
            tryVerify(() => find("claimRoleSubmitDialog") === null, 10000)
            tryVerify(() => !banner.shown, 10000, "claimed: the banner goes")
        }

        // A phone's browser: the outlined banner, the answers in a bottom sheet with "Submit" in its title bar.
        function test_phoneBrowserBannerAndAnswerSheet() {
            SettingsDialogTest.useLayout("mobile-browser")
            SettingsDialogTest.offerClaimRoles()
            window.width = 400
            const banner = createTemporaryObject(bannerComponent, app, { communityId: "c2", x: 16, y: 16, width: 368 })
            tryVerify(() => banner.shown, 10000)
            compare(find("claimRoleBanner", banner).border.width, 1)
            shoot("claim_role_banner_phone")
            ThemeSwitcher.mode = ThemeSwitcher.Dark
            shoot("claim_role_banner_phone_dark")
            ThemeSwitcher.mode = ThemeSwitcher.Light

            mouseClick(find("claimRoleBanner", banner))
            const sheet = shown("claimRoleSubmitSheet")
            // The test's banner stands outside the routes, above the sheet's shade.
            banner.opacity = 0
            verify(find("claimRoleSubmitDialog") === null)
            tryVerify(() => sheet.form.questions.length === 2, 10000)
            const submit = find("claimRoleSubmit", sheet)
            verify(!submit.live)
            mouseClick(find("question_0_option_1", sheet))
            mouseClick(find("question_1_option_0", sheet))
            tryVerify(() => submit.live, 10000)
            shoot("claim_role_answer_sheet_phone", sheet)
            // A refusal keeps the sheet and its answers.
            SettingsDialogTest.refuse("FormApiApi.submitFormItems", "Try again later")
            mouseClick(submit)
            toasted("Try again later")
            verify(find("claimRoleSubmitSheet") !== null)
            compare(sheet.form.questions[0].chosen, 1)
            SettingsDialogTest.clearRefusals()
            mouseClick(submit)
            tryVerify(() => find("claimRoleSubmitSheet") === null, 10000)
            compare(SettingsDialogTest.requests("/v1/form-items/role/submit").length, 2)
            tryVerify(() => !banner.shown, 10000)
        }

        // A phone's browser: the type sheet, the editor as a page with "Save" and the exit question, the answer-count
        // sheet, chips whose remove icon always shows, and the ranking page whose back asks after a move.
        function test_phoneBrowserEditorAndRanking() {
            SettingsDialogTest.useLayout("mobile-browser")
            window.width = 400
            const page = settingsPage()
            verify(find("claimRoleAddIcon", page).visible && !find("claimRoleAddButton", page).visible)
            mouseClick(find("claimRoleAddIcon", page))
            mouseClick(shown("actionRow_1"))
            const editorPage = shown("claimRolesSetQuestionPage")
            const editor = editorPage.editor
            tryVerify(() => editor.multipleChoice && editor.optionCount === 1, 10000)
            verify(find("setQuestionAppBar", editorPage).visible && !find("setQuestionSave", editorPage).visible)
            editor.addOption()
            editor.addOption()
            editor.setOptionRoles(0, ["helpers", "mods"])
            let remove = null
            tryVerify(() => { remove = find("removeRoleTrailing_Helpers", editorPage); return remove !== null && remove.enabled },
                      10000, "the remove icon after the name")
            mouseClick(remove)
            tryVerify(() => editor.optionRoleIds(0).length === 1 && editor.optionRoleIds(0)[0] === "mods", 10000)

            mouseClick(find("maxSelectableButton", editorPage))
            const rows = shown("answerNumList")
            compare(rows.count, 4, "unlimited and 1 to 3")
            mouseClick(find("answerNum_2"))
            tryVerify(() => find("answerNum_2").current && !find("answerNum_0").current, 10000)
            shoot("claim_role_answer_count_sheet_phone", rows)
            mouseClick(shown("answerNumConfirm"))
            tryVerify(() => editor.maxSelectable === 2, 10000)
            shoot("claim_role_editor_phone", editorPage)

            // A changed question asks before the back leaves; cancelled, the page stays.
            mouseClick(find("setQuestionBack", editorPage))
            mouseClick(shown("dialogCancelButton"))
            tryVerify(() => find("dialogCancelButton") === null, 10000)
            verify(find("claimRolesSetQuestionPage") !== null)
            editorPage.forceActiveFocus()
            keyClick(Qt.Key_Back)
            mouseClick(shown("dialogOkButton"))
            tryVerify(() => find("claimRolesSetQuestionPage") === null, 10000)
            compare(SettingsDialogTest.requestCount("POST", "/v1/form-items/role"), 0)

            mouseClick(find("claimRoleSortButton", page))
            const sortPage = shown("claimRolesSortPage")
            tryVerify(() => sortPage.sorter.questions.length === 2, 10000)
            verify(!find("sortSavePage", sortPage).enabled && find("sortHandle", sortPage).visible)
            sortPage.sorter.move(0, 1)
            tryVerify(() => find("sortSavePage", sortPage).enabled, 10000)
            shoot("claim_role_ranking_phone", sortPage)
            mouseClick(find("sortBack", sortPage))
            mouseClick(shown("dialogOkButton"))
            tryVerify(() => find("claimRolesSortPage") === null, 10000)
            compare(SettingsDialogTest.requestCount("POST", "/v1/form-items/role/sort"), 0)
        }
    }
}
